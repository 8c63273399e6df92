#include "engine/browser/AdaptivePixelRatio.h"

#include <algorithm>
#include <cmath>

AdaptivePixelRatio::AdaptivePixelRatio(float deviceRatio, Tuning tuning)
    : tuning_(tuning), raiseAfter_(tuning.raiseAfter) {
  if (!(deviceRatio > 0.0f)) deviceRatio = 1.0f;
  top_ = std::min(deviceRatio, tuning_.cap);
  bottom_ = std::min(deviceRatio, tuning_.floor);
  ratio_ = top_;
}

float AdaptivePixelRatio::Quantised(float ratio) const {
  float steps = std::floor(ratio / tuning_.step + 1e-4f);
  return std::clamp(steps * tuning_.step, bottom_, top_);
}

bool AdaptivePixelRatio::Add(double intervalMs) {
  window_.push_back(intervalMs);
  if (static_cast<int>(window_.size()) < tuning_.windowFrames) return false;
  std::nth_element(window_.begin(), window_.begin() + static_cast<long>(window_.size() / 2), window_.end());
  const double median = window_[window_.size() / 2];
  window_.clear();
  const float before = ratio_;
  if (median > tuning_.slowMs) {
    atPace_ = 0;
    if (justRaised_) {
      ratio_ = std::max(bottom_, ratio_ - tuning_.step);  // that raise did not fit: back, and wait longer
      raiseAfter_ = std::min(raiseAfter_ * 2, tuning_.raiseAfterMax);
    } else {
      // The frame's cost follows the pixels, the ratio squared: aim at the display's pace.
      float aimed = ratio_ * static_cast<float>(std::sqrt(tuning_.paceMs / median));
      ratio_ = std::min(Quantised(aimed), std::max(bottom_, ratio_ - tuning_.step));
    }
  } else if (median > tuning_.paceMs) {
    atPace_ = 0;  // not slow enough to lower, nor quick enough to try more
  } else if (ratio_ < top_ && ++atPace_ >= raiseAfter_) {
    atPace_ = 0;
    ratio_ = std::min(top_, ratio_ + tuning_.step);
  }
  justRaised_ = ratio_ > before;
  return ratio_ != before;
}
