// frostfire_clear_window: the floor the game's window is measured against. It opens the same
// window the game opens (same size, same context), then only clears and swaps, and prints how
// long after the process started its first frame was shown, and the frame rate.
//   frostfire_clear_window [WIDTHxHEIGHT] [FRAMES]     (default 540x960 600)
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "engine/ProcessClock.h"
#include "engine/render/FrameStats.h"
#include "engine/render/GameWindow.h"

int main(int argc, char** argv) {
  WindowSettings settings;
  int frames = 600;
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &settings.width, &settings.height) != 2) {
    std::cerr << "frostfire_clear_window: the size is WIDTHxHEIGHT, e.g. 540x960\n";
    return 2;
  }
  if (argc > 2) frames = std::max(1, std::atoi(argv[2]));
  settings.vsync = false;
  std::string error;
  std::unique_ptr<GameWindow> window = GameWindow::Open(settings, error);
  if (!window) {
    std::cerr << "frostfire_clear_window: " << error << "\n";
    return 2;
  }
  const glm::ivec2 size = window->drawableSize();
  glViewport(0, 0, size.x, size.y);
  glClearColor(0.1f, 0.12f, 0.16f, 1.0f);
  FrameStats stats;
  double firstFrame = -1.0;
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < frames; ++i) {
    const Clock::time_point start = Clock::now();
    window->PollEvents();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->Swap();
    if (firstFrame < 0.0) firstFrame = SecondsSinceProcessStart();
    stats.Add(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::cout << "frostfire_clear_window: " << FrameStats::Format(stats.Summarise()) << "\n"
            << "frostfire_clear_window: " << FrameStats::FormatFirstFrame(firstFrame) << "\n";
  return 0;
}
