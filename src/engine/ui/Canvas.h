// Canvas: the root of a screen-space UI. It covers the screen and scales its reference resolution
// (1080 x 1920 canvas units, matched to the screen height by default) to the screen's pixels, so
// authored layouts keep their proportions on every phone. Below it, world positions are pixels
// with the origin at the bottom left. A canvas below another canvas is laid out as a plain node.
#pragma once

#include <glm/vec2.hpp>

#include "engine/Component.h"

class RectTransform;

class Canvas final : public Component {
 public:
  // Wakes before the nodes below it in a batch, so that they are placed inside a sized canvas.
  static constexpr int kExecutionOrder = -1000;

  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  // How the scale follows the screen: 0 by width, 1 by height, in between a logarithmic blend.
  float matchWidthOrHeight = 1.0f;
  // Canvases draw in ascending order; the UI hit test looks at the highest first.
  int sortingOrder = 0;

  // Pixels per canvas unit on a screen of `screen` pixels.
  static float ScaleFactor(glm::vec2 screen, glm::vec2 reference, float match);
  // Pixels per canvas unit on the current screen.
  float scaleFactor() const;
  // The canvas's size in canvas units (the screen divided by the scale factor).
  glm::vec2 size() const;
  bool isRootCanvas() const;
  RectTransform& rectTransform() const;

  // Covers the screen and lays out every node below (the UI system calls this each frame).
  void Layout();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& f) override;

 private:
  glm::vec2 ScreenSize() const;
};
