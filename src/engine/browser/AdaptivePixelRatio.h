// AdaptivePixelRatio: the pixel ratio of the canvas's drawing buffer, chosen from how long frames
// take. It starts at the device's ratio capped (a phone at ratio 3 draws 2.25 times the pixels of
// ratio 2 for little a player sees), lowers it when frames run long (by how much too long, since
// the cost follows the pixel count, the ratio squared), and raises it a step at a time when frames
// keep the display's pace. A raise that makes frames long again is taken back, and the next
// raise waits twice as long, so the ratio settles instead of swinging.
#pragma once

#include <vector>

class AdaptivePixelRatio {
 public:
  struct Tuning {
    float cap = 2.0f;
    float floor = 1.0f;        // never below (nor above the device's own ratio)
    float step = 0.25f;        // ratios are whole steps
    int windowFrames = 30;     // frames judged together, by their median
    double slowMs = 20.0;      // a median longer than this lowers the ratio (60 Hz misses frames)
    double paceMs = 17.5;      // a median within this keeps the display's pace: room to raise
    int raiseAfter = 4;        // windows at pace before a raise
    int raiseAfterMax = 64;
  };

  explicit AdaptivePixelRatio(float deviceRatio) : AdaptivePixelRatio(deviceRatio, Tuning{}) {}
  AdaptivePixelRatio(float deviceRatio, Tuning tuning);

  float ratio() const { return ratio_; }
  // Adds one frame's interval (from the frame before); true when the ratio changed.
  bool Add(double intervalMs);

 private:
  float Quantised(float ratio) const;

  Tuning tuning_;
  float top_, bottom_, ratio_;
  std::vector<double> window_;
  int atPace_ = 0;             // windows at pace in a row
  int raiseAfter_;
  bool justRaised_ = false;    // the last window raised the ratio
};
