// Rect: an axis-aligned rectangle of the UI (a rect transform's area around its pivot, a mask's
// window), given by its lower-left corner and its size.
#pragma once

#include <glm/vec2.hpp>

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  // Edges included.
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};
