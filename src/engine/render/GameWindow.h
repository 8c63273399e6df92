// GameWindow: the SDL2 window with its OpenGL context (3.3 core, else OpenGL ES 3.0), and its
// events translated into the engine's terms: pointer positions in drawable pixels with the
// origin at the bottom left (high-DPI screens map points to pixels), the keys of Key.h,
// focus, size changes and the close request. SDL stays inside the .cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Key.h"

struct WindowSettings {
  int width = 540;   // window points; the drawable may have more pixels on a high-DPI screen
  int height = 960;
  std::string title = "Frostfire";
  bool vsync = true;
  bool hidden = false;  // tests render without showing a window
  bool preferGles = false;  // try OpenGL ES 3.0 before 3.3 core (what a phone or browser offers)
};

struct WindowEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, Key, Focus, Resize, Close };
  Kind kind = Kind::PointerMove;
  glm::vec2 position{0.0f};  // pointer events: drawable pixels, origin bottom left
  Key key = Key::Digit0;
  bool down = false;         // Key: pressed (true) or released
  bool focused = true;       // Focus
  glm::ivec2 size{0};        // Resize: the new drawable size in pixels
};

class GameWindow {
 public:
  // The window, or null with `error` saying why (no display, no GL 3.3 / GLES 3.0 context).
  static std::unique_ptr<GameWindow> Open(const WindowSettings& settings, std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  bool gles() const { return gles_; }
  glm::ivec2 drawableSize() const;
  // The context's version and renderer, for the log ("4.5 (Core Profile) Mesa 22.3.6, llvmpipe").
  std::string description() const;

  // Every event since the last call, in order.
  std::vector<WindowEvent> PollEvents();
  void Swap();
  // The back buffer's pixels as RGBA, top row first (call before Swap).
  std::vector<uint8_t> ReadPixels(int& width, int& height) const;

  struct Sdl;  // the SDL handles (GameWindow.cpp)

 private:
  GameWindow() = default;
  std::unique_ptr<Sdl> sdl_;
  bool gles_ = false;
};

// Why a window cannot open here, or empty when it can: SDL's video driver would have nothing to
// show on (no X11 or Wayland display), unless SDL_VIDEODRIVER asks for one explicitly
// (SDL_VIDEODRIVER=offscreen renders with no display at all).
std::string NoDisplayReason();

// The Key of an SDL key code, or none.
bool KeyFromSdl(int32_t sdlKeycode, Key& key);
