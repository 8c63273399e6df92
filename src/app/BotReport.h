// BotReport: what an autoplay run leaves for balancing: the simulated time at which each
// tutorial step ended, and the resources, money and campfire levels sampled every simulated
// second; written as JSON and drawn as an SVG chart.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class Engine;

class BotReport {
 public:
  // Called after each engine tick.
  void AfterFrame(Engine& engine);

  struct StepEnd {
    std::string step;  // the step that ended
    float time = 0;    // simulated seconds since the scene loaded
  };
  struct Sample {
    float time = 0;
    float money = 0, wood = 0, stone = 0, wheat = 0, bread = 0;
    std::vector<int> fires;  // campfire levels, by number
    int house = 0;
  };
  const std::vector<StepEnd>& steps() const { return steps_; }
  const std::vector<Sample>& samples() const { return samples_; }
  std::string lastStep() const { return lastStep_; }
  float time() const { return time_; }

  std::string Json() const;
  std::string Svg() const;
  // False (and `error` says why) when the file cannot be written.
  static bool Write(const std::filesystem::path& file, const std::string& text, std::string* error);

 private:
  std::vector<StepEnd> steps_;
  std::vector<Sample> samples_;
  std::string lastStep_;
  bool started_ = false;
  float nextSample_ = 0;
  float time_ = 0;
};
