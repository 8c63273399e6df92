// FrameStats: frame times of a windowed run, summarised at exit (--stats): the frame count,
// the median and 95th-percentile frame times and the frames per second over the whole run, and
// how long after the process started its first frame was shown.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class FrameStats {
 public:
  void Add(double seconds) { times_.push_back(seconds); }
  size_t count() const { return times_.size(); }

  struct Summary {
    size_t frames = 0;
    double medianMs = 0.0;
    double p95Ms = 0.0;
    double fps = 0.0;  // frames over the sum of their times
  };
  // Percentiles by nearest rank; an empty run is all zeros.
  Summary Summarise() const;
  // "120 frames, median 2.10 ms, 95th percentile 3.40 ms, 476.2 fps"
  static std::string Format(const Summary& s);
  // "first frame 183 ms after the process started"
  static std::string FormatFirstFrame(double secondsAfterStart);

 private:
  std::vector<double> times_;
};
