// VerticalLayoutGroup: stacks the active children of a UI node from its top edge down, `spacing`
// canvas units apart, inside `padding`; the block of children sits as `childAlignment` says.
// Children keep their own heights (and widths, unless `childControlWidth` stretches them to the
// inner width); their anchors become the parent's top-left corner, as the group drives them.
#pragma once

#include "engine/Component.h"
#include "engine/ui/TextAnchor.h"

class RectTransform;

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  void Fields(FieldVisitor& f);
};

class VerticalLayoutGroup final : public Component {
 public:
  float spacing = 0.0f;
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;

  // The height the stacked children take, padding included (what a scroller scrolls over).
  float ContentHeight() const;

  // Places the children of `self` (this group's own node); the layout calls it.
  void Arrange(RectTransform& self);

  void Fields(FieldVisitor& f) override;
};
