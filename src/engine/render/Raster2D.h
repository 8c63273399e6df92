// Raster2D: a small anti-aliased painter for the procedural icon set. Shapes are signed
// distance functions in pixels (negative inside); a fill covers each pixel by how far its
// centre lies inside, so edges come out smooth at any size. Rows run top to bottom, y down.
// The picture is kept premultiplied, as the UI draws it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

class Raster2D {
 public:
  using Sdf = std::function<float(glm::vec2)>;
  using Paint = std::function<glm::vec4(glm::vec2)>;

  Raster2D(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Paints a straight-alpha colour over the picture inside the shape.
  void Fill(const Sdf& shape, glm::vec4 color);
  void Fill(const Sdf& shape, const Paint& paint);
  // Paints the shape, then a band `width` pixels wide around it in `outline` underneath.
  void FillOutlined(const Sdf& shape, glm::vec4 color, glm::vec4 outline, float width);

  // Premultiplied 8-bit RGBA, top row first.
  std::vector<uint8_t> ToRgba8() const;
  glm::vec4 At(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }

 private:
  int width_, height_;
  std::vector<glm::vec4> pixels_;  // premultiplied
};

// Distance functions (pixels; negative inside).
namespace sdf {
float Circle(glm::vec2 p, glm::vec2 centre, float radius);
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii);
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float cornerRadius = 0.0f);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
float Polygon(glm::vec2 p, std::span<const glm::vec2> points);
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }
inline float Stroke(float d, float halfWidth) { return (d < 0 ? -d : d) - halfWidth; }
}  // namespace sdf
