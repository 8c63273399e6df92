// RectTransform: a UI node's rectangle inside its parent's rectangle, beside the node's
// Transform. Anchors (fractions of the parent rectangle, min and max corner), a pivot (fraction of
// its own rectangle), the pivot's offset from the anchor point (anchored position) and the size
// beyond the anchors' span (size delta), all in canvas units, as in common game engines.
//
// The layout writes each node's Transform local position (the pivot relative to the parent's
// pivot); the root canvas scales canvas units to pixels, so on the screen-space canvas a UI
// node's world position is its pixel position, origin bottom left. Game code may move a node
// through its Transform as well: the next layout, or any getter here, takes the moved position
// as the new anchored position, so the node stays where it was put.
#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/ui/Rect.h"

class GameObject;

class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  glm::vec2 anchoredPosition() const;

  // Each setter places the node (and its subtree) at once.
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  // The size delta that makes the rectangle `size` large with the current anchors.
  void SetSize(glm::vec2 size);

  // The rectangle's size in canvas units, and the rectangle in the node's own space (around the
  // pivot, before the Transform's rotation and scale).
  glm::vec2 size() const;
  Rect rect() const;
  // The corners in world space (pixels on the screen-space canvas): bottom left, top left, top
  // right, bottom right.
  std::array<glm::vec3, 4> GetWorldCorners() const;
  // Whether a screen point lies inside the rectangle as drawn (rotated and scaled); a rectangle
  // scaled to nothing contains no point.
  bool ContainsScreenPoint(glm::vec2 point) const;

  // Places this node inside its parent and lays out its subtree now (the UI system does it for
  // every canvas each frame).
  void LayoutSubtree();

  // The node's RectTransform, added if it has none.
  static RectTransform& Of(GameObject& object);

  void OnEnable() override;
  void Fields(FieldVisitor& f) override;

 private:
  friend class Canvas;
  friend class VerticalLayoutGroup;

  struct ParentFrame {
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.0f};
  };
  ParentFrame Parent() const;
  glm::vec2 SizeIn(glm::vec2 parentSize) const;
  glm::vec2 AnchorReference(const ParentFrame& parent) const;
  // Takes a position given to the Transform by game code as the anchored position.
  void Sync(const ParentFrame& parent);
  void Sync() { Sync(Parent()); }
  void Place(const ParentFrame& parent);
  void LayoutChildren(glm::vec2 ownSize);
  // A setter's work: keep a moved position, change, then place.
  template <class Change>
  void Edit(Change&& change);

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
  glm::vec2 placed_{0.0f};   // the local position the layout last wrote
  bool isPlaced_ = false;    // false: the fields are the truth (new, loaded or driven by a layout)
  bool drivenByCanvas_ = false;  // a root canvas places this node over the screen itself
};
