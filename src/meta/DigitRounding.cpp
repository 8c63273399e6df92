/*
 * Rounds numbers by the length of their printed form: DigitRounding takes its power of ten from
 * the character count of GeneralNumberText, so a change to that format also changes rounded
 * values.
 */
#include "meta/DigitRounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string GeneralNumberText(float x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
  char text[32];
  std::snprintf(text, sizeof text, "%.7G", static_cast<double>(x));
  return text;
}

float DigitRounding(float x, int32_t digits) {
  if (!std::isfinite(x)) return x;
  const int length = static_cast<int>(GeneralNumberText(x).size());
  // For 12345 with 3 digits the length is 5, so e is 2 and 123.45 becomes 123, giving 12300.
  const int e = std::max(0, std::min(digits, length - digits));
  const float scale = std::pow(10.0f, static_cast<float>(e));
  // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
  return std::nearbyint(x / scale) * scale;
}
