// Tween shortcuts for UI graphics, on top of the generic value shortcuts.
#include "engine/ui/ImageTweens.h"

#include <algorithm>

#include "engine/ui/Image.h"

// NOTE: the lambdas hold the graphic by reference; the tween is dropped when its target (the
// graphic) is destroyed, so they never outlive it.
Tweener<glm::vec4>& DOColor(Graphic& graphic, glm::vec4 end, float duration) {
  return DOColor(
      graphic, [&graphic] { return graphic.color; }, [&graphic](glm::vec4 c) { graphic.color = c; }, end, duration);
}

Tweener<float>& DOFade(Graphic& graphic, float alpha, float duration) {
  return DOFloat(
      graphic, [&graphic] { return graphic.color.w; }, [&graphic](float a) { graphic.color.w = a; }, alpha, duration);
}

Tweener<float>& DOFillAmount(Image& image, float end, float duration) {
  return DOFloat(
      image, [&image] { return image.fillAmount; },
      [&image](float v) { image.fillAmount = std::clamp(v, 0.0f, 1.0f); }, std::clamp(end, 0.0f, 1.0f), duration);
}
