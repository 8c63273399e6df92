// RectTransform: placing a node inside its parent's rectangle, and reading back moved nodes.
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/ui/VerticalLayoutGroup.h"

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

RectTransform::ParentFrame RectTransform::Parent() const {
  Transform* parent = transform().parent();
  if (!parent) return {};
  // A parent without a rectangle is a point: children are placed around its origin.
  const auto* rt = parent->gameObject().GetComponent<RectTransform>();
  if (!rt) return {};
  return {rt->size(), rt->pivot_};
}

glm::vec2 RectTransform::SizeIn(glm::vec2 parentSize) const {
  return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

glm::vec2 RectTransform::size() const {
  if (drivenByCanvas_) return sizeDelta_;
  return SizeIn(Parent().size);
}

Rect RectTransform::rect() const {
  glm::vec2 s = size();
  return {-pivot_ * s, s};
}

glm::vec2 RectTransform::AnchorReference(const ParentFrame& parent) const {
  // The pivot sits at the anchor reference plus the anchored position; the reference is the
  // point between the anchor corners that the pivot picks (the anchor point when they meet).
  glm::vec2 parentMin = -parent.pivot * parent.size;
  glm::vec2 lo = parentMin + anchorMin_ * parent.size;
  glm::vec2 hi = parentMin + anchorMax_ * parent.size;
  return lo + (hi - lo) * pivot_;
}

glm::vec2 RectTransform::anchoredPosition() const {
  if (!isPlaced_ || drivenByCanvas_) return anchoredPosition_;
  glm::vec2 local(transform().localPosition());
  if (local == placed_) return anchoredPosition_;
  return local - AnchorReference(Parent());
}

void RectTransform::Sync(const ParentFrame& parent) {
  if (!isPlaced_ || drivenByCanvas_) return;
  glm::vec2 local(transform().localPosition());
  if (local == placed_) return;
  anchoredPosition_ = local - AnchorReference(parent);
  placed_ = local;
}

void RectTransform::Place(const ParentFrame& parent) {
  if (!drivenByCanvas_) {
    Sync(parent);
    glm::vec2 at = AnchorReference(parent) + anchoredPosition_;
    glm::vec3 local = transform().localPosition();
    // Writing only on change keeps the world matrices of a still UI cached.
    if (local.x != at.x || local.y != at.y) transform().SetLocalPosition({at.x, at.y, local.z});
    placed_ = at;
    isPlaced_ = true;
  }
  LayoutChildren(drivenByCanvas_ ? sizeDelta_ : SizeIn(parent.size));
}

void RectTransform::LayoutChildren(glm::vec2 ownSize) {
  if (auto* group = GetComponent<VerticalLayoutGroup>(); group && group->enabled()) group->Arrange(*this);
  ParentFrame self{ownSize, pivot_};
  auto layoutBelow = [&](auto& me, Transform& node, const ParentFrame& frame) -> void {
    for (Transform* child : node.children()) {
      // An inactive subtree (a closed screen) is placed when it becomes active (OnEnable).
      if (!child->gameObject().activeSelf()) continue;
      if (auto* rt = child->gameObject().GetComponent<RectTransform>()) {
        rt->Place(frame);
      } else {
        me(me, *child, ParentFrame{});
      }
    }
  };
  layoutBelow(layoutBelow, transform(), self);
}

void RectTransform::LayoutSubtree() {
  // A child of a layout group is placed by the group, which may move its siblings too.
  if (Transform* parent = transform().parent()) {
    auto* group = parent->gameObject().GetComponent<VerticalLayoutGroup>();
    auto* parentRect = parent->gameObject().GetComponent<RectTransform>();
    if (group && group->enabled() && parentRect) {
      parentRect->LayoutSubtree();
      return;
    }
  }
  Place(Parent());
}

template <class Change>
void RectTransform::Edit(Change&& change) {
  Sync();
  change();
  LayoutSubtree();
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
  Edit([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  Edit([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  Edit([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(glm::vec2 v) {
  Edit([&] { pivot_ = v; });
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  Edit([&] {
    anchoredPosition_ = v;
    isPlaced_ = false;
  });
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
  Edit([&] { sizeDelta_ = v; });
}
void RectTransform::SetSize(glm::vec2 s) {
  Edit([&] { sizeDelta_ = s - (anchorMax_ - anchorMin_) * Parent().size; });
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  const Transform& t = transform();
  return {t.TransformPoint({r.min.x, r.min.y, 0.0f}), t.TransformPoint({r.min.x, r.max().y, 0.0f}),
          t.TransformPoint({r.max().x, r.max().y, 0.0f}), t.TransformPoint({r.max().x, r.min.y, 0.0f})};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 point) const {
  std::array<glm::vec3, 4> c = GetWorldCorners();
  // Inside a convex quad: on the same side of all four edges (either winding, edges included).
  bool anyPositive = false, anyNegative = false;
  float area = 0.0f;
  for (size_t i = 0; i < 4; ++i) {
    glm::vec2 a(c[i]), b(c[(i + 1) % 4]);
    glm::vec2 edge = b - a, toPoint = point - a;
    float cross = edge.x * toPoint.y - edge.y * toPoint.x;
    anyPositive |= cross > 0.0f;
    anyNegative |= cross < 0.0f;
    area += a.x * b.y - b.x * a.y;
  }
  if (area == 0.0f) return false;
  return !(anyPositive && anyNegative);
}

void RectTransform::OnEnable() { LayoutSubtree(); }

void RectTransform::Fields(FieldVisitor& f) {
  Sync();
  Component::Fields(f);
  f("anchorMin", anchorMin_);
  f("anchorMax", anchorMax_);
  f("pivot", pivot_);
  f("anchoredPosition", anchoredPosition_);
  f("sizeDelta", sizeDelta_);
  // A visitor may have written the fields (the content loader): they are the truth now.
  isPlaced_ = false;
}
