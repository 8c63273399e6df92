// Image: a picture or a plain coloured rectangle on the UI, optionally filled only in part (a
// progress bar's fill amount), drawn with an optional material (a greyed button).
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/EnumNames.h"
#include "engine/ui/Graphic.h"

class Material;  // engine/graphics/Material.h

enum class FillMethod { Horizontal, Vertical, Radial360 };
ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial360)

class Image final : public Graphic {
 public:
  // The picture: a named sprite of content/sprites, else an icon of the rich-text icon set by
  // number, else (empty name, index -1) a plain rectangle in `color`.
  std::string sprite;
  int spriteIndex = -1;

  // The part drawn: `fillAmount` (0 nothing, 1 everything) of the rectangle, growing from
  // `fillOrigin`: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
  // 1 right, 2 top, 3 left, turning clockwise or not.
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool fillClockwise = true;

  // Shared with every image that names the same material, unless given its own copy.
  Material* material = nullptr;

  // The filled part as a polygon in the rectangle's own space (see RectTransform::rect), to be
  // drawn as a fan around its first point; empty when nothing is filled.
  std::vector<glm::vec2> FillPolygon() const;

  void Fields(FieldVisitor& f) override;
};
