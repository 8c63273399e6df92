// FrameStats: nearest-rank percentiles of the frame times.
#include "engine/render/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/format.h>

// Turns the recorded frame times, in seconds, into millisecond figures and the lines of text that
// report them. Percentiles are read from a sorted copy, so the recorded order is kept.
FrameStats::Summary FrameStats::Summarise() const {
  Summary s;
  s.frames = times_.size();
  if (times_.empty()) return s;
  std::vector<double> sorted = times_;
  std::sort(sorted.begin(), sorted.end());
  auto rank = [&](double p) {
    // Ranks count from 1: of 10 frames the median is rank 5 (index 4) and the 95th percentile
    // ceil(9.5) = rank 10 (index 9).
    size_t index = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(index, 1, sorted.size()) - 1];
  };
  s.medianMs = rank(0.5) * 1000.0;
  s.p95Ms = rank(0.95) * 1000.0;
  double total = std::accumulate(sorted.begin(), sorted.end(), 0.0);
  // Frames of 10 and 30 ms give 2 / 0.04 = 50 fps.
  s.fps = total > 0.0 ? static_cast<double>(sorted.size()) / total : 0.0;
  return s;
}

std::string FrameStats::Format(const Summary& s) {
  return fmt::format("{} frames, median {:.2f} ms, 95th percentile {:.2f} ms, {:.1f} fps", s.frames, s.medianMs, s.p95Ms,
                     s.fps);
}

std::string FrameStats::FormatFirstFrame(double secondsAfterStart) {
  return fmt::format("first frame {:.0f} ms after the process started", secondsAfterStart * 1000.0);
}
