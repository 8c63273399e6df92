// Image: the filled part of the rectangle and the reflected fields.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/Reflection.h"
#include "engine/graphics/Material.h"
#include "engine/ui/RectTransform.h"

namespace {
// Where the ray from the centre at `angle` leaves the rectangle.
glm::vec2 BorderPoint(const Rect& r, float angle) {
  // The ray meets a vertical side at distance tx and a horizontal one at ty, and the nearer is the
  // border. For a 200 x 100 rectangle at 45 degrees, tx is about 141 and ty about 71, giving the
  // offset (50, 50).
  glm::vec2 half = r.size * 0.5f;
  glm::vec2 d(std::cos(angle), std::sin(angle));
  // A ray parallel to a side never meets it; INFINITY leaves the choice to the other distance and
  // avoids dividing by zero.
  float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY;
  float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY;
  return r.center() + d * std::min(tx, ty);
}

std::vector<glm::vec2> RadialFill(const Rect& r, float amount, int origin, bool clockwise) {
  const float pi = glm::pi<float>();
  // Origin 0 starts at -90 degrees, the bottom, and each step adds a quarter turn
  // counterclockwise.
  const float start = -0.5f * pi + 0.5f * pi * static_cast<float>(std::clamp(origin, 0, 3));
  const float sweep = 2.0f * pi * amount;
  const float dir = clockwise ? -1.0f : 1.0f;  // clockwise turns toward lower angles (y up)
  std::vector<glm::vec2> poly{r.center(), BorderPoint(r, start)};
  // Corners passed on the way, in the order the sweep reaches them.
  glm::vec2 half = r.size * 0.5f;
  std::vector<float> passed;
  for (glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y), glm::vec2(-half.x, -half.y),
                           glm::vec2(half.x, -half.y)}) {
    // The angle travelled from the start to the corner, wrapped into one turn. Clockwise from the
    // bottom of a square, the top right corner gives -135 degrees, which wraps to 225.
    float along = dir * (std::atan2(corner.y, corner.x) - start);
    along = std::fmod(along, 2.0f * pi);
    if (along < 0.0f) along += 2.0f * pi;
    // A corner exactly at the end of the sweep is left out, since the end point is pushed below
    // anyway.
    if (along > 0.0f && along < sweep) passed.push_back(along);
  }
  // The loop visits corners in a fixed order, but the outline must follow the sweep.
  std::sort(passed.begin(), passed.end());
  for (float along : passed) poly.push_back(BorderPoint(r, start + dir * along));
  poly.push_back(BorderPoint(r, start + dir * sweep));
  return poly;
}
}  // namespace

std::vector<glm::vec2> Image::FillPolygon() const {
  const Rect r = rectTransform().rect();
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return {};
  const glm::vec2 lo = r.min, hi = r.max();
  if (amount >= 1.0f) return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      float w = r.size.x * amount;
      // Only origin 1 anchors to the far edge; other values fill from the left.
      float x0 = fillOrigin == 1 ? hi.x - w : lo.x;
      return {{x0, lo.y}, {x0 + w, lo.y}, {x0 + w, hi.y}, {x0, hi.y}};
    }
    case FillMethod::Vertical: {
      float h = r.size.y * amount;
      float y0 = fillOrigin == 1 ? hi.y - h : lo.y;
      return {{lo.x, y0}, {hi.x, y0}, {hi.x, y0 + h}, {lo.x, y0 + h}};
    }
    case FillMethod::Radial360:
      return RadialFill(r, amount, fillOrigin, fillClockwise);
  }
  return {};
}

void Image::Fields(FieldVisitor& f) {
  Graphic::Fields(f);
  f("sprite", sprite);
  f("spriteIndex", spriteIndex);
  f("fillMethod", fillMethod);
  f("fillAmount", fillAmount);
  f("fillOrigin", fillOrigin);
  f("fillClockwise", fillClockwise);
  f("material", material);
}
