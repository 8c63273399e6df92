// The shared list of levelled goals: records, levels, progress, collection and rows.
#include "meta/LevelledGoals.h"

#include <cmath>
#include <string>

#include "engine/Component.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "meta/AchievementLevels.h"
#include "meta/AchievementUIComponent.h"
#include "meta/DigitRounding.h"
#include "meta/SignalAchievement.h"

namespace {

// " next level 150" or " max level".
std::string NextText(float need) {
  // An infinite target stands for having no further level to reach.
  return std::isinf(need) ? " max level" : " next level " + GeneralNumberText(need);
}

}  // namespace

// Configurations are taken in order, so the first valid one of a type wins. Records are appended,
// not replaced: a second call without Clear would reject the types already held as duplicates.
void LevelledGoals::Build(const std::vector<AchievementConfig>& configs,
                          const std::function<void(AchievementData&)>& restore) {
  for (const AchievementConfig& config : configs) {
    if (const std::string problem = ConfigurationProblem(config); !problem.empty()) {
      Log::Error("{} '{}' ({}): {}; it is left out. Fix the {} of the game configuration.", texts_.goal, config.Name,
                 EnumName(config.type), problem, texts_.list);
      continue;
    }
    if (Find(config.type)) {
      Log::Error("{} '{}': a second configuration of type {}; it is left out (one per type).", texts_.goal,
                 config.Name, EnumName(config.type));
      continue;
    }
    auto record = std::make_unique<AchievementData>();
    // The record points into the caller's vector, so growing or reassigning that vector while
    // records exist would leave this pointer dangling.
    record->config = &config;
    record->type = config.type;
    // Runs before the target is computed, because the stored level and baseline both feed it. The
    // record is not in the list yet, so Find cannot return it from inside the callback.
    restore(*record);
    records.push_back(std::move(record));
    // Needs and Reward look the record up by type, so they can only follow the push_back.
    Needs(config.type);
    Reward(config.type);
  }
}

// The rows hold raw pointers to these records, so they must not be used between this call and the
// next BindRows.
void LevelledGoals::Clear() { records.clear(); }

AchievementData* LevelledGoals::Find(AchievementType type) const {
  for (const auto& record : records)
    if (record->type == type) return record.get();
  return nullptr;
}

float LevelledGoals::Needs(AchievementType type) {
  AchievementData* data = Find(type);
  if (!data) return AchievementData::kNoLevel;
  // The baseline shifts the level's target onto the scale of the running value: a target of 50
  // with a baseline of 120 gives a need of 170.
  data->need = LevelTarget(*data->config, data->level, data->isMaxLevel) + data->oldValue;
  return data->need;
}

void LevelledGoals::Reward(AchievementType type) {
  AchievementData* data = Find(type);
  if (!data) return;
  data->reward = LevelReward(*data->config, data->level, data->isMaxLevel);
}

// Only ever adds to readyCounter, so checking the same ready record twice counts it twice;
// CheckAll zeroes the counter first for that reason.
void LevelledGoals::Check(AchievementType type) {
  AchievementData* data = Find(type);
  if (!data || !HasLevelToReach(*data)) return;
  if (UpdateProgress(*data)) ++readyCounter;
}

void LevelledGoals::CheckAll() {
  readyCounter = 0;
  for (const auto& record : records) Check(record->type);
}

void LevelledGoals::Collect(AchievementData* data) {
  // Both lists hear every collection request: only the list that holds the record answers.
  bool own = false;
  for (const auto& record : records) own = own || record.get() == data;
  // Ownership is tested first, so a null or foreign pointer is turned away before it is
  // dereferenced.
  if (!own || data->progress < 1.0f) return;
  data->level += 1;
  // Kept for the log line, since Needs overwrites the target with the next level's.
  const float oldNeed = data->need;
  Needs(data->type);
  if (debugLogs)
    Log::Info("{} {} lvl {} reached {}{}", texts_.collected, data->config->Name, data->level,
              GeneralNumberText(oldNeed), NextText(data->need));
  // Dispatched before Reward on purpose: listeners read data->reward, which still holds the amount
  // of the level just collected. Recomputing it first would pay the next level's amount.
  Signals::Get<SignalAchievementGot>().Dispatch(data);
  Reward(data->type);
  // Check returns early when no level is left, so without this reset the last level would keep its
  // full progress.
  data->progress = 0;  // a collected level cannot be collected again, nor counts on the badges
  Check(data->type);
  RowsProgress();
}

void LevelledGoals::RowsProgress() {
  for (auto& [row, data] : rows)
    if (row) row->SetProgress();
}

void LevelledGoals::BindRows(Scene& scene, bool quests, Component& owner,
                             std::function<void(AchievementData*)> collect) {
  rows.clear();
  for (AchievementUIComponent* row : scene.FindObjectsOfType<AchievementUIComponent>(true)) {
    if (row->quest != quests) continue;  // the other list's rows
    AchievementData* data = Find(row->configType);
    if (!data) continue;
    row->PreStart(*data);
    rows.emplace_back(Ref<AchievementUIComponent>(row), data);
    // The callback is captured by copy because it outlives this call; the record is captured as a
    // raw pointer and stays owned by the list.
    if (row->button) row->button->onClick.AddListener(owner, [collect, data] { collect(data); });
    row->SetProgress();
  }
}

void LevelledGoals::LogList() const {
  if (!debugLogs) return;
  std::string text = std::string(texts_.initialized) + " " + std::to_string(records.size()) + "\n";
  for (const auto& record : records) {
    text += record->config->Name + " " + std::to_string(record->level);
    text += std::isinf(record->need) ? " max lvl" : " need " + GeneralNumberText(record->need) + "\n";
  }
  Log::Info("{}", text);
}
