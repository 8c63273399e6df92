// The engine's seeded random source. Same seed, same sequence: runs are reproducible (--seed).
#pragma once

#include <cstdint>
#include <random>

class Random {
 public:
  explicit Random(uint32_t seed = 0) : generator_(seed) {}
  void Seed(uint32_t seed) { generator_.seed(seed); }

  // Uniform in [min, max], both ends included; min may be above max.
  float Range(float min, float max) {
    double u = static_cast<double>(generator_()) / 4294967295.0;
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
  }
  // Uniform in [min, max), max excluded; min when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>((generator_() * span) >> 32));
  }
  float value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 generator_;
};
