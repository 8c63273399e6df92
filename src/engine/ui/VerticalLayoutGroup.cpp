// VerticalLayoutGroup: stacking the children.
#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace {
// Both ContentHeight and Arrange take their children from here, so they agree on which ones count.
// Only a child's own active flag is checked, and a child without a RectTransform takes no space.
std::vector<RectTransform*> LaidOutChildren(const Transform& node) {
  std::vector<RectTransform*> out;
  for (Transform* child : node.children()) {
    if (!child->gameObject().activeSelf()) continue;
    if (auto* rt = child->gameObject().GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}
}  // namespace

void RectOffset::Fields(FieldVisitor& f) {
  f("left", left);
  f("right", right);
  f("top", top);
  f("bottom", bottom);
}

float VerticalLayoutGroup::ContentHeight() const {
  std::vector<RectTransform*> children = LaidOutChildren(transform());
  float height = padding.top + padding.bottom;
  // Spacing goes between children only: heights 20 and 30 with spacing 5 and padding 10 above and
  // below give 75.
  for (size_t i = 0; i < children.size(); ++i) height += children[i]->size().y + (i > 0 ? spacing : 0.0f);
  return height;
}

void VerticalLayoutGroup::Arrange(RectTransform& self) {
  const glm::vec2 size = self.size();
  const glm::vec2 inner(size.x - padding.left - padding.right, size.y - padding.top - padding.bottom);
  std::vector<RectTransform*> children = LaidOutChildren(transform());

  // Sizes are gathered first because the start of the stack depends on the total height.
  std::vector<glm::vec2> sizes;
  float total = 0.0f;
  for (size_t i = 0; i < children.size(); ++i) {
    glm::vec2 s = children[i]->SizeIn(size);
    if (childControlWidth) s.x = inner.x;
    sizes.push_back(s);
    total += s.y + (i > 0 ? spacing : 0.0f);
  }

  // With inner height 100, total 60 and a fraction of 0.5, the stack starts 20 below the top
  // padding; a stack taller than the inner height starts higher instead.
  float y = padding.top + (inner.y - total) * (1.0f - VerticalFraction(childAlignment));
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform& c = *children[i];
    glm::vec2 s = sizes[i];
    float x = padding.left + (inner.x - s.x) * HorizontalFraction(childAlignment);
    // The pivot's offset from the parent's top-left corner.
    c.anchorMin_ = c.anchorMax_ = glm::vec2(0.0f, 1.0f);
    c.sizeDelta_ = s;
    // y counts downwards here but anchored positions count upwards, hence the minus. A 40 by 20
    // child at x 10, y 5 with its pivot at (0.5, 0.5) gets (30, -15).
    c.anchoredPosition_ = {x + c.pivot_.x * s.x, -(y + (1.0f - c.pivot_.y) * s.y)};
    c.isPlaced_ = false;  // the group's numbers win over wherever the node was moved
    y += s.y + spacing;
  }
}

void VerticalLayoutGroup::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("spacing", spacing);
  f("padding", padding);
  f("childAlignment", childAlignment);
  f("childControlWidth", childControlWidth);
}
