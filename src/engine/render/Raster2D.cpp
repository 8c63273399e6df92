// Raster2D: coverage from signed distances, composited premultiplied.
#include "engine/render/Raster2D.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

// Paints shapes into a floating-point picture and exports it as bytes. Each Fill visits all
// pixels, turns the shape's distance at the pixel centre into a coverage and blends the paint over
// what is there, so the order of the calls is the stacking order. Pixels start transparent and
// stay premultiplied up to the export.
Raster2D::Raster2D(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), glm::vec4(0.0f)) {}

void Raster2D::Fill(const Sdf& shape, glm::vec4 color) {
  Fill(shape, [color](glm::vec2) { return color; });
}

void Raster2D::Fill(const Sdf& shape, const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // The edge ramp is one pixel wide: a distance of 0 gives half coverage, -0.5 or less gives
      // full, 0.5 or more gives none.
      float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      glm::vec4 c = paint(p);
      float a = c.w * coverage;
      glm::vec4& dst = pixels_[static_cast<size_t>(y * width_ + x)];
      dst = glm::vec4(glm::vec3(c) * a, a) + dst * (1.0f - a);
    }
  }
}

void Raster2D::FillOutlined(const Sdf& shape, glm::vec4 color, glm::vec4 outline, float width) {
  // Subtracting the width grows the shape by that much. The outline colour also fills the
  // interior, so it shows through a translucent `color`.
  Fill([&](glm::vec2 p) { return shape(p) - width; }, outline);
  Fill(shape, color);
}

std::vector<uint8_t> Raster2D::ToRgba8() const {
  std::vector<uint8_t> out(pixels_.size() * 4);
  for (size_t i = 0; i < pixels_.size(); ++i)
    for (int c = 0; c < 4; ++c)
      out[i * 4 + static_cast<size_t>(c)] =
          static_cast<uint8_t>(std::lround(std::clamp(pixels_[i][c], 0.0f, 1.0f) * 255.0f));
  return out;
}

namespace sdf {

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
  // Not exact, but close near the edge, which is all coverage needs.
  glm::vec2 q = (p - centre) / radii;
  float k = glm::length(q);
  // The gradient is undefined at the centre, so the distance to the nearer edge is returned
  // directly.
  if (k < 1e-6f) return -std::min(radii.x, radii.y);
  glm::vec2 gradient = q / (radii * k);
  return (k - 1.0f) / glm::length(gradient) * k;
}

float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float cornerRadius) {
  // Folding by abs leaves one quadrant to solve. The box is shrunk by the corner radius here and
  // grown again at the end, so halfSize includes the rounding.
  glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(cornerRadius);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
  glm::vec2 pa = p - a, ba = b - a;
  // The lower bound on the divisor lets a and b coincide, which yields a circle.
  float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - halfWidth;
}

float Polygon(glm::vec2 p, std::span<const glm::vec2> v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    glm::vec2 e = v[j] - v[i], w = p - v[i];
    glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    // Each edge crossed by a horizontal ray from p flips the sign, so an odd number of crossings
    // means inside.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

}  // namespace sdf
