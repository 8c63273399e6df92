// FloatingTextComponent: a short UI text (the "+1" of a pick-up) that drifts up from a random
// spot, fades out and removes itself after 3.5 s.
#pragma once

#include <string>

#include "engine/Component.h"

class RectTransform;
class RichTextLabel;

class FloatingTextComponent : public Component {
 public:
  Ref<RectTransform> rect;
  Ref<RichTextLabel> txt;

  FloatingTextComponent& PreStart(const std::string& text);

  void Fields(FieldVisitor& f) override;
};
