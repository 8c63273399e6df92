// The screen the game draws to, in pixels. The window backend sets it on every resize; headless
// runs and tests set it themselves (default: the portrait reference resolution 1080 x 1920).
// The safe area is the part clear of notches and rounded corners, given as insets from each
// edge in pixels by the platform that knows them (none by default: the whole screen).
#pragma once

#include "engine/EngineSystem.h"

class Screen : public EngineSystem {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
  void SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
  }

  struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  // Pixels, origin top left.
  struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
  };
  const Insets& safeAreaInsets() const { return insets_; }
  void SetSafeAreaInsets(Insets insets) { insets_ = insets; }
  // The safe area on the current screen; insets larger than the screen leave nothing.
  PixelRect safeArea() const {
    int x = insets_.left > 0 ? insets_.left : 0, y = insets_.top > 0 ? insets_.top : 0;
    int right = width_ - (insets_.right > 0 ? insets_.right : 0);
    int bottom = height_ - (insets_.bottom > 0 ? insets_.bottom : 0);
    return {x, y, right > x ? right - x : 0, bottom > y ? bottom - y : 0};
  }

 private:
  int width_ = 1080;
  int height_ = 1920;
  Insets insets_;
};
