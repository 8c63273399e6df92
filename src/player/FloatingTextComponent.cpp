// The floating text's one animation: 3 s upward, a fade in the last of those seconds, gone at 3.5 s.
#include "player/FloatingTextComponent.h"

#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/ImageTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "util/My.h"

FloatingTextComponent& FloatingTextComponent::PreStart(const std::string& text) {
  // The tweens belong to the text and the rectangle they move.
  if (txt) {
    txt->text = text;
    DOFade(*txt, 0.0f, 1.0f).SetDelay(2.0f);
  }
  if (rect) {
    RectTransform& r = *rect;
    int x = My::Ran(-100, 100);
    int y = My::Ran(0, 200);
    glm::vec2 start(static_cast<float>(x), static_cast<float>(y));
    r.SetAnchoredPosition(start);
    DOValue<glm::vec2>(r, [&r] { return r.anchoredPosition(); }, [&r](glm::vec2 p) { r.SetAnchoredPosition(p); },
                       start + glm::vec2(0.0f, 200.0f), 3.0f);
  }
  engine().Destroy(gameObject(), 3.5f);
  return *this;
}

void FloatingTextComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("rect", rect);
  f("txt", txt);
}
