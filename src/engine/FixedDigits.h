// FixedDigits: the fixed-width number fields of dates and times written as text (an HTTP date's
// "05", an ISO date's "2026"), read without locale or sign.
#pragma once

#include <cstddef>
#include <string_view>

// The value of the `count` decimal digits at `at` of `text`, or -1 when they are not all there.
inline int FixedDigits(std::string_view text, size_t at, size_t count) {
  if (at + count > text.size()) return -1;
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}
