// Helpers for the tests that read mixed or synthesised samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace test_support {

// The largest magnitude in `samples` (0 for none).
inline float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float v : samples) peak = std::max(peak, std::abs(v));
  return peak;
}

}  // namespace test_support
