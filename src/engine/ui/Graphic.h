// Graphic: the base of everything the UI draws (images and texts): a colour, and whether the
// UI hit test sees it. The node's RectTransform gives its rectangle (added if missing).
// NOTE: a fully transparent graphic is still hit; an invisible hit area is a graphic with alpha
// 0, and `raycastTarget` false is how a graphic lets the pointer through.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  RectTransform& rectTransform() const;
  // Whether the UI hit test finds this graphic at a screen point (its rectangle by default).
  virtual bool ContainsScreenPoint(glm::vec2 point) const;
  // The root canvas this graphic draws on, or null when it is not below one.
  Canvas* canvas() const;
  // The colour drawn: `color` with the alpha of the canvas groups above.
  glm::vec4 EffectiveColor() const;

  void Awake() override;
  void Fields(FieldVisitor& f) override;

 protected:
  Graphic() = default;
};
