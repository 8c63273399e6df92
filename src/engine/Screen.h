// The screen the game draws to, in pixels. The window backend sets it on every resize; headless
// runs and tests set it themselves (default: the portrait reference resolution 1080 x 1920).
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

 private:
  int width_ = 1080;
  int height_ = 1920;
};
