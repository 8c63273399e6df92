// WindowedRun: the game in a window: real-time frames (dt capped at 0.1 s), the mouse as the
// touch pointer, keys, focus, resizing, the drawn keypad, and the options of a windowed run
// (--screenshot, --stats, --record, --size). Builds without the renderer too: then no window
// is available and RunWindowed only reports that.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/InputReplay.h"
#include "app/Options.h"

class Engine;

struct WindowedRunOptions {
  int width = 540;   // window points
  int height = 960;
  int64_t frames = -1;  // stop after this many frames; -1 runs until the window closes
  std::filesystem::path screenshot;
  bool stats = false;
  std::filesystem::path record;  // pointer moves are written while the button is held
  std::filesystem::path contentDir;  // its sprites/ folder adds pictures to the UI
  std::filesystem::path cacheDir;    // where the UI atlas is kept between runs; empty: built each run
  std::filesystem::path bakedAtlas;  // the UI atlas baked with the build, used when its inputs are this run's
  bool vsync = true;   // off when measuring (stats)
  bool hidden = false;
  // Set by the program's SIGINT/SIGTERM handler: the run stops at the next frame. (SDL leaves
  // signals to a handler installed before it starts.)
  const std::atomic<bool>* interrupted = nullptr;
  // Events played into the window as if they came from the mouse and keys (and recorded so).
  InputReplay* replay = nullptr;
  // A fixed frame time instead of real time: set when recording or replaying, so that a
  // recorded session replays headless to the same game.
  std::optional<float> fixedDt;
  // Loads what the first frame shows (the first scene), on a thread of its own while the
  // window opens and the GL programs compile; nothing else touches the engine meanwhile. What
  // it throws passes through to the caller. None: the scene is already loaded.
  std::function<void(Engine&)> loadFirstFrame;
  // Called just before and just after each engine tick (the autoplay bot and its report).
  std::function<void(Engine&)> beforeFrame;
  std::function<void(Engine&)> afterFrame;

  static WindowedRunOptions From(const AppOptions& app);
};

// Why no window can open on this machine or in this build; empty when one can.
std::string WindowUnavailableReason();

// Runs frames of `engine` (its first scene loaded, or loaded by `loadFirstFrame`) in a window until the window closes,
// engine.Quit() is called, `interrupted` is set or `frames` have run; then calls engine.Quit().
// Content errors raised while playing (ContentError) pass through to the caller. Returns the exit code:
// 0, or 2 after one line on standard error when the window, the GL context, the screenshot file
// or the recording file cannot be made.
int RunWindowed(Engine& engine, const WindowedRunOptions& options);
