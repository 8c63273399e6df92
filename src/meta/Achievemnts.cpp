// The achievements manager: records, levels, the per-second check, collection and storage.
#include "meta/Achievemnts.h"

#include <string>

#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/prefs/PreferenceStore.h"
#include "meta/AchievementScreen.h"
#include "meta/MetaStorage.h"
#include "meta/SignalAchievement.h"

namespace {

// Keeps the achievements running on top of `goals`, which holds the records and does the level
// work. Awake starts a routine that calls Tick each second, while Init supplies the player, the
// screen and the records with their stored levels. Tick then measures, checks, and passes the
// results to the badges and rows. Save writes the levels back under the same LevelKey they were
// read with, so a change to the key loses stored progress.
std::string LevelKey(AchievementType type) { return std::string(Achievemnts::_achievementPrefix) + EnumName(type); }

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
  // A second Init keeps the records and the levels reached, and ignores its `configs`; only the
  // player, the screen and the row bindings are renewed.
  if (goals.records.empty()) {
    PlayerPrefs& prefs = engine().System<PlayerPrefs>();
    goals.Build(configs, [&prefs](AchievementData& record) {
      record.level = ReadIntWithin(prefs, LevelKey(record.type), 0, INT32_MAX);
    });
  }
  InitializationLogs();
  // Subscribing again on a second Init would handle each collection request twice.
  if (!_inited) {
    Signals::Get<SignalAchievementGet>().AddListener(*this, [this](AchievementData* data) { GetAchievement(data); });
    _inited = true;
  }
  InitButtons();
}

AchievementData* Achievemnts::Find(AchievementType type) const { return goals.Find(type); }
float Achievemnts::AchievementNeeds(AchievementType type) { return goals.Needs(type); }
void Achievemnts::Reward(AchievementType type) { goals.Reward(type); }
void Achievemnts::AchievementCheck(AchievementType type) { goals.Check(type); }
void Achievemnts::GetAchievement(AchievementData* data) { goals.Collect(data); }

// The order matters: the value is measured before the check, and the counter and rows are read
// after it, so they show this second's result. Ticks before Init find no record and stay silent;
// after it, a missing Money record is logged once.
void Achievemnts::Tick() {
  if (AchievementData* money = Find(AchievementType::Money)) {
    if (player) money->value = player->Stock(ResourceType::money);
  } else if (!moneyMissingLogged_ && _inited) {
    moneyMissingLogged_ = true;
    Log::Error("Achievemnts on '{}': no Money achievement is configured, so nothing is measured. Add one to the "
               "achievements list of the game configuration.",
               gameObject().name);
  }
  goals.CheckAll();
  if (_screen) _screen->SetAchievemts(goals.readyCounter);
  ButtonsProgress();
}

void Achievemnts::ButtonsProgress() { goals.RowsProgress(); }

void Achievemnts::InitButtons() {
  goals.BindRows(engine().scene(), false, *this, [this](AchievementData* data) { GetAchievement(data); });
}

void Achievemnts::InitializationLogs() const { goals.LogList(); }

void Achievemnts::Save() const {
  // Before Init there is nothing to store, so the saved levels are left as they are.
  if (goals.records.empty()) return;
  PlayerPrefs& prefs = engine().System<PlayerPrefs>();
  for (const auto& record : goals.records) WriteInt(prefs, LevelKey(record->type), record->level);
}

void Achievemnts::OnApplicationFocus(bool) { Save(); }
void Achievemnts::OnDestroy() { Save(); }

void Achievemnts::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("debugLogs", goals.debugLogs);
}
