// A hidden window for the drawing benchmarks: under Xvfb or a desktop it is a real X window;
// with no display at all SDL's offscreen driver (EGL + Mesa) stands in, and where neither can
// open, the benchmark is skipped with the reason.
#pragma once

#include <cstdlib>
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

// Frames per second over the timed loop, as a counter beside the time per frame.
inline void CountFramesPerSecond(benchmark::State& state, double seconds) {
  if (seconds > 0.0) state.counters["fps"] = static_cast<double>(state.iterations()) / seconds;
}

}  // namespace bench
