// BotReport: what an autoplay run leaves for balancing: the simulated time at which each
// tutorial step ended, when each settlement began and was won, and the resources, money and
// campfire levels sampled every simulated second; written as JSON and drawn as an SVG chart.
// Times run on across the scene loads of a run (the win panel's restart).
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
    float time = 0;    // simulated seconds since the run's first level loaded
  };
  // One settlement played: the first is 1. Its end is the win, or the run's last moment.
  struct LevelSpan {
    int settlement = 1;
    std::string level;  // the level template played, "Level_1"
    float start = 0, end = 0;
    bool won = false;
  };
  struct Sample {
    float time = 0;
    float money = 0, wood = 0, stone = 0, wheat = 0, bread = 0;
    std::vector<int> fires;  // campfire levels, by number
    int house = 0;
    int settlement = 1;
  };
  const std::vector<StepEnd>& steps() const { return steps_; }
  const std::vector<Sample>& samples() const { return samples_; }
  const std::vector<LevelSpan>& levels() const { return levels_; }
  std::string lastStep() const { return lastStep_; }
  float time() const { return time_; }
  int settlement() const { return levels_.empty() ? 1 : levels_.back().settlement; }
  // When the tutorial's last step ended, in minutes; 0 before.
  float TutorialMinutes() const;

  std::string Json() const;
  std::string Svg() const;
  // False (and `error` says why) when the file cannot be written.
  static bool Write(const std::filesystem::path& file, const std::string& text, std::string* error);

 private:
  std::vector<StepEnd> steps_;
  std::vector<LevelSpan> levels_;
  std::vector<Sample> samples_;
  float levelStart_ = 0;  // run time at which the current scene loaded
  float levelClock_ = 0;  // the scene's own clock in the last frame
  std::string lastStep_;
  bool started_ = false;
  float nextSample_ = 0;
  float time_ = 0;
};
