// Easing curves: how a tween's progress (0 → 1 in time) maps to progress in value.
// Usable on their own by anything that blends over time (Ease(EaseType::OutBack, t)).
// Back and Elastic curves overshoot between the ends; every curve gives 0 at 0 and 1 at 1.
#pragma once

#include "engine/EnumNames.h"

enum class EaseType {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
ENUM_NAMES(EaseType, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
           InOutCubic, InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
           InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce)

// The ease every tween starts with.
inline constexpr EaseType kDefaultEase = EaseType::OutQuad;

// The eased progress at t; t is clamped to [0, 1].
float Ease(EaseType type, float t);
