// Tween shortcuts for UI graphics: colour and fade of any graphic (images and texts alike) and
// the fill amount of an image. Each has the graphic as its kill target, so DOKill(image) stops
// them, and each starts from the value the graphic has when the tween starts.
#pragma once

#include <glm/vec4.hpp>

#include "engine/tween/Shortcuts.h"

class Graphic;
class Image;

Tweener<glm::vec4>& DOColor(Graphic& graphic, glm::vec4 end, float duration);
// The alpha only; the colour stays.
Tweener<float>& DOFade(Graphic& graphic, float alpha, float duration);
// The fill amount, kept within 0..1 even where an ease overshoots.
Tweener<float>& DOFillAmount(Image& image, float end, float duration);
