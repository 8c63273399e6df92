// The curves are the usual Penner forms; Back overshoots by the customary 1.70158.
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// One swing of the sine takes 3 units of 10t, or 0.3 of the tween; the in-out form takes 4.5 units
// of 20t, or 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas of the same steepness, each shifted to its own lowest point: 0, 0.75, 0.9375 and
// 0.984375. They meet at 1, where the value touches its end: at t = 1/d the first gives n/d² = 1
// and the second 0.25 + 0.75 = 1. A changed constant would open a jump between the arcs.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Pow(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
float In(float t, int n) { return Pow(t, n); }
float Out(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// The factor 2^(n-1) makes the halves meet at 0.5. For n = 3, t = 0.25 gives 4 * 0.015625 =
// 0.0625, and t = 0.75 gives the mirrored 0.9375.
float InOut(float t, int n) {
  return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}
}  // namespace

// A NaN progress fails the first comparison and gives 0, so it does not reach the curves.
float Ease(EaseType type, float t) {
  // The ends are exact whatever the curve, so a finished tween lands on its end value.
  if (!(t > 0.0f)) return 0.0f;
  // Some formulas miss their ends by themselves: InExpo would give 2^-10 at 0, and OutExpo 1 -
  // 2^-10 at 1. Past this line t lies strictly between 0 and 1, which also keeps the square roots
  // below real.
  if (t >= 1.0f) return 1.0f;
  switch (type) {
    case EaseType::Linear: return t;
    case EaseType::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case EaseType::OutSine: return std::sin(t * kPi / 2.0f);
    case EaseType::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case EaseType::InQuad: return In(t, 2);
    case EaseType::OutQuad: return Out(t, 2);
    case EaseType::InOutQuad: return InOut(t, 2);
    case EaseType::InCubic: return In(t, 3);
    case EaseType::OutCubic: return Out(t, 3);
    case EaseType::InOutCubic: return InOut(t, 3);
    case EaseType::InQuart: return In(t, 4);
    case EaseType::OutQuart: return Out(t, 4);
    case EaseType::InOutQuart: return InOut(t, 4);
    case EaseType::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case EaseType::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case EaseType::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case EaseType::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case EaseType::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case EaseType::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
    // The squared term wins early on, so the value first dips below 0: about -0.088 at t = 0.5.
    case EaseType::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    // InBack turned around both ends, so it passes 1 before settling: about 1.088 at t = 0.5.
    case EaseType::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case EaseType::InOutBack:
      return t < 0.5f ? (Pow(2.0f * t, 2) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                      : (Pow(2.0f * t - 2.0f, 2) * ((kBackInOut + 1.0f) * (2.0f * t - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
    case EaseType::InElastic:
      // The offset 10.75 puts the sine at -1 when t = 1, so the curve runs into exactly 1 there;
      // 0.75 does the same for OutElastic at 0.
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case EaseType::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case EaseType::InOutElastic:
      // With 11.125 the sine is -1 at t = 0.5, where both halves give 0.5.
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f + 1.0f;
    // The falling bounce played backwards, so the small bounces come first.
    case EaseType::InBounce: return 1.0f - OutBounce(1.0f - t);
    case EaseType::OutBounce: return OutBounce(t);
    case EaseType::InOutBounce:
      // Each half runs a whole bounce at double speed and half height: t = 0.25 reads
      // OutBounce(0.5).
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  return t;  // a value cast from a number outside the enumeration
}
