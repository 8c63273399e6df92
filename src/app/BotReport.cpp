// The autoplay report: sampling, its JSON and its chart.
#include "app/BotReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/CampFire.h"
#include "data/Enums.h"
#include "data/GameData.h"
#include "data/HouseData.h"
#include "data/PlayerData.h"
#include "engine/EnumNames.h"
#include "engine/OutputFile.h"
#include "engine/Engine.h"
#include "framework/Bootstrap.h"
#include "world/LevelComponent.h"

namespace {
float Res(const PlayerData& player, ResourceType type) {
  return player.Stock(type);
}

// The template the level spawner chose, read from the scene's level root.
std::string LevelTemplateName(const Tarvel::Bootstrap& boot) {
  // Without game data or a level root the name is empty, and the span is recorded all the same.
  const GameData* game = boot.GameData();
  return game && game->level ? game->level->gameObject().name : std::string();
}
}  // namespace

// The moment the tutorial ended is the end of the step before "end", because a step is stored only
// when it is left. A run that already starts on "end" has stored no step and gives 0.
float BotReport::TutorialMinutes() const {
  return lastStep_ == "end" && !steps_.empty() ? steps_.back().time / 60.0f : 0.0f;
}

// Keeps one clock for the whole run out of a scene clock that falls back at each load, then
// compares the player's step and Level with what the last frame left behind. Changes are caught on
// every frame, while the resource sample is taken last and only when one is due, so the early
// return for it must stay below the bookkeeping.
void BotReport::AfterFrame(Engine& engine) {
  Tarvel::Bootstrap* boot = Tarvel::Bootstrap::Instance();
  // Nothing is recorded until the game has started, and levelClock_ keeps its old value meanwhile,
  // so the comparison below still has the last recorded frame to go by.
  if (!boot || !boot->gameStarted() || !boot->PlayerData()) return;
  const PlayerData& player = *boot->PlayerData();
  const float clock = engine.time().timeSinceLevelLoad();
  const bool reloaded = clock < levelClock_;  // the win panel's restart loaded the next level
  // Must use time_ before it is moved on below. With time_ at 300 and a new scene clock of 0.5,
  // levelStart_ becomes 300 and time_ 300.5, so run time goes on.
  if (reloaded) levelStart_ = time_;
  levelClock_ = clock;
  time_ = levelStart_ + clock;
  const std::string step = EnumName(player.tutorialStep);
  if (!started_) {
    started_ = true;
    lastStep_ = step;
  } else if (step != lastStep_) {
    // The entry names the step just left, not the one entered. The step still under way is found
    // only in lastStep_.
    steps_.push_back({lastStep_, time_});
    lastStep_ = step;
  }
  // The win raises Level by one: the settlement played until now is won.
  const int settlement = std::max(player.Level, 0) + 1;
  // A new span opens on the first recorded frame and whenever the number changes. Level 0 is
  // settlement 1, so a win that raises Level to 1 closes span 1 and opens span 2.
  if (levels_.empty() || levels_.back().settlement != settlement) {
    // Only a higher number counts as a win. The closed span's end stays at the frame before, since
    // the line that moves the end touches the last span alone.
    if (!levels_.empty()) levels_.back().won = settlement > levels_.back().settlement;
    levels_.push_back({settlement, LevelTemplateName(*boot), time_, time_, false});
  } else if (reloaded) {
    // The win was counted on the win panel; the settlement's play starts with its own level.
    levels_.back().level = LevelTemplateName(*boot);
    // Time spent on the win panel thus belongs to neither span: with a win at 600 and the load at
    // 610, the first ends at about 600 and the second starts at 610.
    levels_.back().start = time_;
  }
  levels_.back().end = time_;
  // The small tolerance lets a frame that falls a hair short of the whole second, through float
  // rounding, still count as reaching it.
  if (time_ + 1e-4f < nextSample_) return;
  // The next sample is tied to whole seconds, not to this frame plus one, so lateness does not add
  // up. A frame at 4.3 sets 5, and seconds skipped by a long frame are not filled in.
  nextSample_ = std::floor(time_) + 1.0f;
  Sample s;
  s.time = time_;
  s.money = Res(player, ResourceType::money);
  s.wood = Res(player, ResourceType::wood);
  s.stone = Res(player, ResourceType::stone);
  s.wheat = Res(player, ResourceType::wheat);
  s.bread = Res(player, ResourceType::bread);
  // A missing fire is written as level 0 instead of being left out, so that a position in the list
  // remains the fire's number.
  for (const auto& fire : player.campFires) s.fires.push_back(fire ? fire->level : 0);
  s.house = player.house ? player.house->level : 0;
  s.settlement = settlement;
  samples_.push_back(std::move(s));
}

// The lists are created as arrays because a default json value is null: a run with no steps or
// samples must still write [].
std::string BotReport::Json() const {
  nlohmann::json out;
  out["simulatedSeconds"] = time_;
  out["finished"] = lastStep_ == "end";
  out["reachedStep"] = lastStep_;
  nlohmann::json steps = nlohmann::json::array();
  float from = 0;
  for (const StepEnd& e : steps_) {
    // Each step is measured from the end of the one before, the first from run time 0. Ends at 40
    // and 100 give 40 and 60.
    steps.push_back({{"step", e.step}, {"endedAt", e.time}, {"took", e.time - from}});
    from = e.time;
  }
  out["steps"] = steps;
  nlohmann::json levels = nlohmann::json::array();
  for (const LevelSpan& l : levels_)
    levels.push_back({{"settlement", l.settlement}, {"level", l.level}, {"startedAt", l.start}, {"endedAt", l.end},
                      {"took", l.end - l.start}, {"won", l.won}});
  out["levels"] = levels;
  nlohmann::json samples = nlohmann::json::array();
  for (const Sample& s : samples_)
    samples.push_back({{"t", s.time}, {"money", s.money}, {"wood", s.wood}, {"stone", s.stone}, {"wheat", s.wheat},
                       {"bread", s.bread}, {"campfires", s.fires}, {"house", s.house},
                       {"settlement", s.settlement}});
  out["samples"] = samples;
  return out.dump(1);
}

std::string BotReport::Svg() const {
  // Two panels sharing the time axis: amounts above, building levels below; step ends as marks.
  const float W = 1200, H = 760, left = 80, right = 170, top = 40, split = 440, bottom = 700;
  // At least one minute wide, which also keeps X from dividing by zero on an empty run.
  const float tMax = std::max(60.0f, time_);
  float vMax = 10;
  for (const Sample& s : samples_) vMax = std::max({vMax, s.money, s.wood, s.stone, s.wheat, s.bread});
  // Rounded up to a multiple of ten, so a peak of 37 gives an axis to 40. The starting value of 10
  // keeps the divisor in Y above zero.
  vMax = std::ceil(vMax / 10) * 10;
  int lMax = 4;
  auto X = [&](float t) { return left + (W - left - right) * t / tMax; };
  // SVG's y grows downward, so amounts are subtracted from the panel's base: 0 lies at 440 and
  // vMax at 40.
  auto Y = [&](float v) { return split - (split - top) * v / vMax; };
  // The 40 pixels taken off leave a strip under the upper panel for the settlement names. Level 0
  // lies at 700 and level 4 at 480, which is 55 pixels a level.
  auto YL = [&](float l) { return bottom - (bottom - split - 40) * l / lMax; };
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" font-family=\"sans-serif\" font-size=\"13\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      "<text x=\"{}\" y=\"24\" font-size=\"17\">Autoplay run: resources and money (top), campfire and house levels "
      "(bottom), by simulated minute</text>\n",
      W, H, left);
  // Axes and grid.
  for (int panel = 0; panel < 2; ++panel) {
    const float y0 = panel == 0 ? split : bottom, y1 = panel == 0 ? top : split + 40;
    svg += fmt::format("<line x1=\"{0}\" y1=\"{1}\" x2=\"{0}\" y2=\"{2}\" stroke=\"black\"/>\n", left, y0, y1);
    svg += fmt::format("<line x1=\"{0}\" y1=\"{1}\" x2=\"{2}\" y2=\"{1}\" stroke=\"black\"/>\n", left, y0, W - right);
  }
  const int minutes = static_cast<int>(std::ceil(tMax / 60));
  // Integer division thins the labels on long runs: 30 minutes give a label every 2, and below 24
  // minutes each minute gets one.
  const int every = std::max(1, minutes / 12);
  for (int m = 0; m <= minutes; m += every)
    svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">{}</text>\n", X(m * 60.0f), bottom + 18, m);
  svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">simulated minutes</text>\n", (left + W - right) / 2, bottom + 40);
  for (int i = 0; i <= 4; ++i) {
    const float v = vMax * i / 4;
    svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"end\">{:.0f}</text>\n", left - 6, Y(v) + 4, v);
    svg += fmt::format("<line x1=\"{0}\" y1=\"{1}\" x2=\"{2}\" y2=\"{1}\" stroke=\"#ddd\"/>\n", left, Y(v), W - right);
  }
  svg += fmt::format("<text transform=\"translate(22,{}) rotate(-90)\" text-anchor=\"middle\">amount held</text>\n", (top + split) / 2);
  for (int l = 0; l <= lMax; ++l)
    svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"end\">{}</text>\n", left - 6, YL(l) + 4, l);
  svg += fmt::format("<text transform=\"translate(22,{}) rotate(-90)\" text-anchor=\"middle\">level</text>\n", (split + 40 + bottom) / 2);
  // Settlements: each one's span named above the levels panel, a solid mark where it was won.
  for (const LevelSpan& l : levels_) {
    svg += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"12\" fill=\"#333\">settlement {} ({})</text>\n",
                       X(l.start) + 4, split + 30, l.settlement, l.level);
    // A span that was never won, such as the one still being played when the run stops, gets its
    // name but no mark.
    if (l.won)
      svg += fmt::format("<line x1=\"{0}\" y1=\"{1}\" x2=\"{0}\" y2=\"{2}\" stroke=\"#2a7a2a\" stroke-width=\"2\"/>"
                         "<text x=\"{3}\" y=\"{4}\" font-size=\"12\" fill=\"#2a7a2a\">won</text>\n",
                         X(l.end), top, bottom, X(l.end) + 3, top + 12);
  }
  // Step ends.
  for (const StepEnd& e : steps_) {
    svg += fmt::format("<line x1=\"{0}\" y1=\"{1}\" x2=\"{0}\" y2=\"{2}\" stroke=\"#999\" stroke-dasharray=\"4 3\"/>\n", X(e.time), top, bottom);
    // Turned by -90 degrees, the name reads upward from just above the upper panel's base, beside
    // its dashed line.
    svg += fmt::format("<text transform=\"translate({},{}) rotate(-90)\" font-size=\"10\" fill=\"#555\">{}</text>\n", X(e.time) - 2, split - 4, e.step);
  }
  // Curves.
  struct Curve {
    const char* name;
    const char* color;
    std::function<float(const Sample&)> value;
    bool level;
  };
  // The last field picks the scale: false draws on the amounts axis, true on the levels axis. Both
  // the curve and its legend entry come from this list.
  std::vector<Curve> curves = {
      {"money", "#d4a017", [](const Sample& s) { return s.money; }, false},
      {"wood", "#8b5a2b", [](const Sample& s) { return s.wood; }, false},
      {"stone", "#707070", [](const Sample& s) { return s.stone; }, false},
      {"wheat", "#c8b040", [](const Sample& s) { return s.wheat; }, false},
      {"bread", "#e07030", [](const Sample& s) { return s.bread; }, false},
      {"house", "#3060c0", [](const Sample& s) { return static_cast<float>(s.house); }, true}};
  const char* fireColors[] = {"#e03020", "#f08020", "#b02090", "#20a060"};
  static const char* fireNames[] = {"campfire 1", "campfire 2", "campfire 3", "campfire 4"};
  // The index is captured by value because the function is called after this loop has ended. A
  // sample with fewer fires reads as level 0, so every curve has a point for each sample.
  for (size_t f = 0; f < 4; ++f)
    curves.push_back({fireNames[f], fireColors[f],
                      [f](const Sample& s) { return f < s.fires.size() ? static_cast<float>(s.fires[f]) : 0.0f; }, true});
  float legendY = top + 10;
  for (const Curve& c : curves) {
    std::string points;
    for (const Sample& s : samples_)
      points += fmt::format("{:.1f},{:.1f} ", X(s.time), c.level ? YL(c.value(s)) : Y(c.value(s)));
    svg += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n", c.color, points);
    svg += fmt::format("<line x1=\"{0}\" y1=\"{1}\" x2=\"{2}\" y2=\"{1}\" stroke=\"{3}\" stroke-width=\"3\"/>"
                       "<text x=\"{4}\" y=\"{5}\">{6}</text>\n",
                       W - right + 12, legendY, W - right + 36, c.color, W - right + 42, legendY + 4, c.name);
    legendY += 20;
  }
  svg += "</svg>\n";
  return svg;
}

bool BotReport::Write(const std::filesystem::path& file, const std::string& text, std::string* error) {
  return WriteWholeFile(file, text, error);
}
