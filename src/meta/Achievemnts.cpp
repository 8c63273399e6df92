// The achievements manager: records, levels, the per-second check, collection and storage.
#include "meta/Achievemnts.h"

#include <cmath>
#include <string>

#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "meta/AchievementLevels.h"
#include "meta/AchievementScreen.h"
#include "meta/AchievementUIComponent.h"
#include "meta/DigitRounding.h"
#include "meta/MetaStorage.h"
#include "meta/SignalAchievement.h"

namespace {

std::string LevelKey(AchievementType type) { return std::string(Achievemnts::_achievementPrefix) + EnumName(type); }

// " next level 150" or " max level".
std::string NextText(float need) {
  return std::isinf(need) ? " max level" : " next level " + GeneralNumberText(need);
}

}  // namespace

void Achievemnts::Awake() {
  Singleton::Awake();
  StartCoroutine(EverySecond());
}

Routine Achievemnts::EverySecond() {
  while (true) {
    co_await WaitSeconds(1.0);
    Tick();
  }
}

void Achievemnts::Init(PlayerData& playerData, const std::vector<AchievementConfig>& configs) {
  player = &playerData;
  _screen = engine().scene().FindObjectOfType<AchievementScreen>(true);
  if (achievements.empty()) {
    PlayerPrefs& prefs = engine().System<PlayerPrefs>();
    for (const AchievementConfig& config : configs) {
      if (const std::string problem = ConfigurationProblem(config); !problem.empty()) {
        Log::Error("Achievement '{}' ({}): {}; it is left out. Fix the achievements list of the game configuration.",
                   config.Name, EnumName(config.type), problem);
        continue;
      }
      if (Find(config.type)) {
        Log::Error("Achievement '{}': a second configuration of type {}; it is left out (one per type).",
                   config.Name, EnumName(config.type));
        continue;
      }
      auto record = std::make_unique<AchievementData>();
      record->config = &config;
      record->type = config.type;
      record->level = ReadIntWithin(prefs, LevelKey(config.type), 0, INT32_MAX);
      achievements.emplace_back(config.type, record.get());
      achievmentsList.push_back(std::move(record));
      AchievementNeeds(config.type);
      Reward(config.type);
    }
  }
  InitializationLogs();
  if (!_inited) {
    Signals::Get<SignalAchievementGet>().AddListener(*this, [this](AchievementData* data) { GetAchievement(data); });
    _inited = true;
  }
  InitButtons();
}

AchievementData* Achievemnts::Find(AchievementType type) const {
  for (const auto& [t, data] : achievements)
    if (t == type) return data;
  return nullptr;
}

float Achievemnts::AchievementNeeds(AchievementType type) {
  AchievementData* data = Find(type);
  if (!data) return AchievementData::kNoLevel;
  data->need = LevelTarget(*data->config, data->level, data->isMaxLevel);
  return data->need;
}

void Achievemnts::Reward(AchievementType type) {
  AchievementData* data = Find(type);
  if (!data) return;
  data->reward = LevelReward(*data->config, data->level, data->isMaxLevel);
}

void Achievemnts::AchievementCheck(AchievementType type) {
  AchievementData* data = Find(type);
  if (!data || !HasLevelToReach(*data)) return;
  if (UpdateProgress(*data)) ++_readyCounter;
}

void Achievemnts::GetAchievement(AchievementData* data) {
  bool own = false;
  for (const auto& record : achievmentsList) own = own || record.get() == data;
  if (!own || data->progress < 1.0f) return;
  data->level += 1;
  const float oldNeed = data->need;
  AchievementNeeds(data->type);
  if (debugLogs)
    Log::Info("Achievement {} lvl {} reached {}{}", data->config->Name, data->level, GeneralNumberText(oldNeed),
              NextText(data->need));
  Signals::Get<SignalAchievementGot>().Dispatch(data);
  Reward(data->type);
  // The collected level no longer counts on the badges.
  data->progress = 0;
  AchievementCheck(data->type);
  ButtonsProgress();
}

void Achievemnts::Tick() {
  if (AchievementData* money = Find(AchievementType::Money)) {
    if (player) money->value = player->Stock(ResourceType::money);
  } else if (!moneyMissingLogged_ && _inited) {
    moneyMissingLogged_ = true;
    Log::Error("Achievemnts on '{}': no Money achievement is configured, so nothing is measured. Add one to the "
               "achievements list of the game configuration.",
               gameObject().name);
  }
  _readyCounter = 0;
  for (const auto& record : achievmentsList) AchievementCheck(record->type);
  if (_screen) _screen->SetAchievemts(_readyCounter);
  ButtonsProgress();
}

void Achievemnts::ButtonsProgress() {
  for (auto& [row, data] : Buttons)
    if (row) row->SetProgress();
}

void Achievemnts::InitButtons() {
  Buttons.clear();
  for (AchievementUIComponent* row : engine().scene().FindObjectsOfType<AchievementUIComponent>(true)) {
    if (row->quest) continue;  // the daily quests' rows
    AchievementData* data = Find(row->configType);
    if (!data) continue;
    row->PreStart(*data);
    Buttons.emplace_back(Ref<AchievementUIComponent>(row), data);
    if (row->button)
      row->button->onClick.AddListener(*this, [this, data] { GetAchievement(data); });
    row->SetProgress();
  }
}

void Achievemnts::InitializationLogs() const {
  if (!debugLogs) return;
  std::string text = "Achievements initialized " + std::to_string(achievmentsList.size()) + "\n";
  for (const auto& record : achievmentsList) {
    text += record->config->Name + " " + std::to_string(record->level);
    text += std::isinf(record->need) ? " max lvl" : " need " + GeneralNumberText(record->need) + "\n";
  }
  Log::Info("{}", text);
}

void Achievemnts::Save() const {
  if (achievmentsList.empty()) return;
  PlayerPrefs& prefs = engine().System<PlayerPrefs>();
  for (const auto& record : achievmentsList) WriteInt(prefs, LevelKey(record->type), record->level);
}

void Achievemnts::OnApplicationFocus(bool) { Save(); }
void Achievemnts::OnDestroy() { Save(); }

void Achievemnts::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("debugLogs", debugLogs);
}
