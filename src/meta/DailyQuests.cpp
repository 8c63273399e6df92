// The daily quests: records, the per-second check, the daily reset, collection and storage.
#include "meta/DailyQuests.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/prefs/PreferenceStore.h"
#include "meta/AchievementScreen.h"
#include "meta/DailySignals.h"
#include "meta/MetaStorage.h"
#include "meta/SignalAchievement.h"
#include "meta/WorldTimeAPI.h"

namespace {

// Runs goals that count from a stored baseline and start again at a daily boundary. Tick reads the
// run distance, lets GetTimeToNextDaily perform a reset that has fallen due, then counts ready
// quests and redraws the rows; the reset must come between measuring and counting. GetDates
// restores the schedule from the preferences or begins one from the network time, and SetSchedule
// keeps the dates and their texts in step. questDatas owns the records, while the lookup list and
// the rows hold plain pointers to them.
std::string Key(AchievementType type, const char* suffix) { return std::string(EnumName(type)) + suffix; }

}  // namespace

void DailyQuests::Awake() {
  Singleton::Awake();
  StartCoroutine(EverySecond());
}

Routine DailyQuests::EverySecond() {
  while (true) {
    co_await WaitSeconds(1.0);
    Tick();
  }
}

void DailyQuests::Init(PlayerData& playerData, const std::vector<AchievementConfig>& configs) {
  player = &playerData;
  screen = engine().scene().FindObjectOfType<AchievementScreen>(true);
  goals.Clear();
  PlayerPrefs& prefs = engine().System<PlayerPrefs>();
  goals.Build(configs, [&prefs](AchievementData& record) {
    record.level = ReadIntWithin(prefs, Key(record.type, _levelPrefix), 0, INT32_MAX);
    record.oldValue = ReadAmount(prefs, Key(record.type, _oldvaluePrefix));
    // More boundaries to wait than the quest's cooldown would keep it from ever restarting.
    record.daysCooldown =
        ReadIntWithin(prefs, Key(record.type, _dayscooldownPrefix), 0, std::max(record.config->DaysCooldown, 0));
  });
  if (!_inited) {
    InitializationLogs();
    Signals::Get<SignalAchievementGet>().AddListener(*this, [this](AchievementData* data) { GetDailyQuest(data); });
    if (WorldTimeAPI::instance().isTimeLoaded()) GetDates();
    Signals::Get<SignalWorldTimeGot>().AddListener(*this, [this] { GetDates(); });
  }
  _inited = true;
  InitButtons();
}

AchievementData* DailyQuests::GetQuest(AchievementType type) const { return goals.Find(type); }
void DailyQuests::AchievementNeeds(AchievementType type) { goals.Needs(type); }
void DailyQuests::Reward(AchievementType type) { goals.Reward(type); }
void DailyQuests::AchievementCheck(AchievementType type) { goals.Check(type); }
void DailyQuests::GetDailyQuest(AchievementData* data) { goals.Collect(data); }

// Finds the moment of the last reset and builds the schedule from it. Unreadable text counts as no
// date, and a date too far ahead is replaced by now.
void DailyQuests::GetDates() {
  WorldTimeAPI& clock = WorldTimeAPI::instance();
  PlayerPrefs& prefs = engine().System<PlayerPrefs>();
  const std::string stored = ReadString(prefs, kDailyTimeKey);
  std::optional<DateTime> last = stored.empty() ? std::nullopt : ParseDateTimeText(stored);
  if (!stored.empty() && !last)
    Log::Warning("Daily quests: the stored \"{}\" is \"{}\", not a date-time (YYYY-MM-DDTHH:MM:SS); the schedule "
                 "starts again from now.",
                 kDailyTimeKey, stored.substr(0, 64));
  if (last && clock.isTimeLoaded() && *last > clock.GetCurrentDateTime() + kStoredDateSlack) {
    // A reset this far after now has not happened (a change of time zone explains hours, not
    // days): the schedule would wait for it for days or years.
    const DateTime now = clock.GetCurrentDateTime();
    Log::Warning("Daily quests: the stored \"{}\" is {}, days after the network time; {} is used instead.", kDailyTimeKey,
                 stored.substr(0, 64), DateTimeText(now));
    last = now;
    WriteString(prefs, kDailyTimeKey, DateTimeText(now));
  }
  // With no usable date the schedule begins now, so the first reset comes at the next boundary
  // rather than immediately. The date is stored so that a restart continues the same schedule.
  if (!last) {
    if (!clock.isTimeLoaded()) return;  // no schedule without the network time
    last = clock.GetCurrentDateTime();
    WriteString(prefs, kDailyTimeKey, DateTimeText(*last));
  }
  SetSchedule(*last);
}

// The one place where the boundary is derived from a reset. A reset at 14:00 puts the next
// boundary at 05:00 on the following day.
void DailyQuests::SetSchedule(DateTime last) {
  _lastDailyUpdate = last;
  _nextDailyDate = NextDailyBoundary(_lastDailyUpdate);
  lastDaily = DateTimeText(_lastDailyUpdate);
  nextDaily = DateTimeText(_nextDailyDate);
  hasSchedule_ = true;
}

// Returns the remaining time as text and also carries out the reset when that time has run out.
// addDays moves the moment being waited for, and the reset test moves with it; Tick passes 0 to
// test the plain boundary.
std::string DailyQuests::GetTimeToNextDaily(int32_t addDays) {
  WorldTimeAPI& clock = WorldTimeAPI::instance();
  // The schedule may still be unknown if the time was not loaded earlier. If it cannot be found
  // now either, the last text is returned unchanged.
  if (!hasSchedule_) GetDates();
  if (!hasSchedule_) return spanDaily;
  const auto remaining = (_nextDailyDate + std::chrono::days{addDays}) - clock.GetCurrentDateTime();
  spanDaily = SpanText(remaining);
  // Floor rounds towards the past: 0.2 seconds after the boundary gives -1 and resets, while
  // exactly on it gives 0 and waits. Plain truncation would turn -0.2 into 0 and delay the reset.
  if (std::chrono::floor<std::chrono::seconds>(remaining).count() < 0) {
    NullValues();
    const DateTime now = clock.GetCurrentDateTime();
    WriteString(engine().System<PlayerPrefs>(), kDailyTimeKey, DateTimeText(now));
    // The schedule follows from the moment of this reset (one reset however long the absence),
    // taken as written rather than read back, so a refused write cannot reset every second.
    SetSchedule(now);
  }
  // After a reset this is still the text computed before it; the next call counts down to the new
  // boundary.
  return spanDaily;
}

void DailyQuests::NullValues() {
  for (const auto& quest : goals.records) {
    quest->daysCooldown -= 1;
    if (quest->daysCooldown > 0) continue;
    quest->daysCooldown = quest->config->DaysCooldown;
    quest->oldValue = quest->value;
    quest->level = 0;
    quest->progress = 0;
    AchievementNeeds(quest->type);
    Reward(quest->type);
  }
  if (goals.debugLogs) Log::Info("Daily quests reset");
}

void DailyQuests::Tick() {
  // Measured before the reset check, so that a reset takes today's value as the new baseline
  // even on the first tick of a run.
  if (AchievementData* run = GetQuest(AchievementType::RunDistance)) {
    if (player) run->value = player->runDist;
  } else if (!runDistanceMissingLogged_ && _inited) {
    runDistanceMissingLogged_ = true;
    Log::Error("DailyQuests on '{}': no RunDistance quest is configured, so nothing is measured. Add one to the "
               "daily quests list of the game configuration.",
               gameObject().name);
  }
  if (WorldTimeAPI::instance().isTimeLoaded()) GetTimeToNextDaily(0);
  goals.CheckAll();
  if (screen) screen->SetQuests(goals.readyCounter);
  ButtonsProgress();
}

void DailyQuests::ButtonsProgress() { goals.RowsProgress(); }

void DailyQuests::InitButtons() {
  goals.BindRows(engine().scene(), true, *this, [this](AchievementData* data) { GetDailyQuest(data); });
}

void DailyQuests::InitializationLogs() const { goals.LogList(); }

void DailyQuests::Save() const {
  if (goals.records.empty()) return;
  PlayerPrefs& prefs = engine().System<PlayerPrefs>();
  for (const auto& quest : goals.records) {
    WriteInt(prefs, Key(quest->type, _levelPrefix), quest->level);
    WriteFloat(prefs, Key(quest->type, _oldvaluePrefix), quest->oldValue);
    WriteInt(prefs, Key(quest->type, _dayscooldownPrefix), quest->daysCooldown);
  }
}

// Changes only the dates in memory. The stored date is replaced when the tick carries out the
// reset.
void DailyQuests::CheatNextDay() {
  _lastDailyUpdate -= std::chrono::days{2};
  // The reset is decided by the boundary, so it moves too: the next tick with network time
  // finds it passed.
  _nextDailyDate = MinDateTime();
}

// Either direction of the focus change saves, so progress is stored before the application can be
// closed in the background.
void DailyQuests::OnApplicationFocus(bool) { Save(); }
void DailyQuests::OnDestroy() { Save(); }

void DailyQuests::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("debugLogs", goals.debugLogs);
}
