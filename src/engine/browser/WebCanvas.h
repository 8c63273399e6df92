// WebCanvas: the page's canvas as the game's screen: a WebGL2 context (the renderer's OpenGL
// ES 3.0 path), its drawing buffer sized to the canvas's CSS box times the pixel ratio (the
// device's, or less when the app limits it),
// and the browser's touch, mouse and key events as the window's events (pointer positions in
// canvas pixels, origin bottom left). The first finger down is the primary pointer, as on a
// phone; further fingers are ignored until it lifts. Visibility (the tab hidden or shown) is
// reported at once through onVisibility, because a hidden page may never run another frame.
// The page's safe area (notches, rounded corners) is read from the page in drawing-buffer pixels.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Screen.h"
#include "engine/render/GameWindow.h"

class WebCanvas {
 public:
  // The canvas found by CSS `selector` with its context, its drawing buffer at no more than
  // `ratioLimit` pixels per CSS pixel, or null with `error` saying why (no such element, no
  // WebGL2 in this browser).
  static std::unique_ptr<WebCanvas> Open(const std::string& selector, float ratioLimit, std::string& error);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  glm::ivec2 drawableSize() const { return pixels_; }
  float pixelRatio() const { return ratio_; }
  static float DevicePixelRatio();
  // The page's safe area (its `#safe-area` element, padded by the CSS env(safe-area-inset-*)
  // values) as insets of the drawing buffer, in pixels; none without that element.
  Screen::Insets safeAreaInsets() const;
  // The context's version and renderer ("OpenGL ES 3.0 (WebGL 2.0 ...), ANGLE (...)").
  std::string description() const;

  // Every event since the last call, in order.
  std::vector<WindowEvent> TakeEvents();

  // Called inside the browser's event with true when the page is hidden, false when shown.
  std::function<void(bool hidden)> onVisibility;

  struct Callbacks;  // the html5 callbacks (WebCanvas.cpp)

 private:
  WebCanvas() = default;
  // Sizes the drawing buffer to the CSS box; queues a Resize when the pixels changed.
  void FitToPage();
  glm::vec2 ToPixels(double cssX, double cssY) const;
  void Push(const WindowEvent& e) { events_.push_back(e); }

  std::string selector_;
  int context_ = 0;
  glm::dvec2 css_{1.0};
  glm::ivec2 pixels_{1};
  float ratio_ = 1.0f;
  float ratioLimit_ = 1e9f;
  std::vector<WindowEvent> events_;
  int primaryTouch_ = -1;  // the identifier of the finger that steers, or -1
  bool mouseHeld_ = false;
};
