// A hidden window for the drawing benchmarks: under Xvfb or a desktop it is a real X window;
// with no display at all SDL's offscreen driver (EGL + Mesa) stands in, and where neither can
// open, the benchmark is skipped with the reason.
#pragma once

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/render/GameWindow.h"

namespace bench {

inline std::unique_ptr<GameWindow> OpenBenchWindow(benchmark::State& state, int width, int height) {
  if (!NoDisplayReason().empty()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowSettings settings;
  settings.width = width;
  settings.height = height;
  settings.hidden = true;
  settings.vsync = false;  // measuring: as fast as the machine draws
  std::string error;
  std::unique_ptr<GameWindow> window = GameWindow::Open(settings, error);
  if (!window) state.SkipWithError(("skipped, no window can open here: " + error).c_str());
  return window;
}

// CPU seconds of every thread of the process: Mesa's llvmpipe shades on threads of its own, so
// the benchmark's own CPU column misses most of a frame's cost.
inline double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The timed loop's frames per second, and its CPU milliseconds per frame over all threads (on a
// shared machine the steadier of the two), as counters beside the time per frame.
inline void CountFrames(benchmark::State& state, double seconds, double cpuSeconds) {
  const double frames = static_cast<double>(state.iterations());
  if (seconds > 0.0) state.counters["fps"] = frames / seconds;
  if (frames > 0.0) state.counters["cpu_ms_all_threads"] = cpuSeconds * 1000.0 / frames;
}

}  // namespace bench
