// MetaScene: a small headless scene for the meta progression: the network clock on the scripted
// web backend, the three managers, the panel with its badges and one row per list, a player
// record, a device clock and time zone set by the test. Answer the clock with ArriveAt.
#pragma once

#include <time.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/AchievementConfig.h"
#include "data/PlayerData.h"
#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/web/ScriptedWebBackend.h"
#include "engine/web/WebRequests.h"
#include "meta/AchievementScreen.h"
#include "meta/AchievementUIComponent.h"
#include "meta/Achievemnts.h"
#include "meta/DailyQuests.h"
#include "meta/DailyRewards.h"
#include "meta/WorldTimeAPI.h"
#include "support/EngineFixture.h"
#include "support/ScopedVariable.h"

namespace meta_test {

// The device's time zone for the test's lifetime (POSIX TZ text, e.g. "UTC0", "<+0530>-5:30").
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    tz_.emplace("TZ", tz);
    tzset();
  }
  ~ScopedTimeZone() {
    tz_.reset();  // the old zone back, then read again
    tzset();
  }

 private:
  std::optional<test_support::ScopedVariable> tz_;
};

// One list row with every label, its bar and its button.
inline AchievementUIComponent& MakeRow(TestEngine& engine, Transform& list, AchievementType type, bool quest) {
  GameObject& object = engine.Object(quest ? "QuestRow" : "AchievementRow", {}, &list);
  object.AddComponent<RectTransform>();
  auto& row = object.AddComponent<AchievementUIComponent>();
  row.configType = type;
  row.quest = quest;
  auto label = [&](const char* name) {
    GameObject& l = engine.Object(name, {}, &object.transform());
    l.AddComponent<RectTransform>();
    return &l.AddComponent<RichTextLabel>();
  };
  row.achievementName = label("Name");
  row.achievementDescrition = label("Description");
  row.progressText = label("Progress");
  row.progressPercents = label("Percents");
  row.rewardtext = label("Reward");
  GameObject& bar = engine.Object("Bar", {}, &object.transform());
  bar.AddComponent<RectTransform>();
  row.progressBar = &bar.AddComponent<Image>();
  GameObject& button = engine.Object("Get", {}, &object.transform());
  button.AddComponent<RectTransform>();
  button.AddComponent<Image>();
  row.button = &button.AddComponent<Button>();
  return row;
}

inline AchievementConfig Config(AchievementType type, std::vector<float> value, std::vector<float> reward,
                                const char* name = "Goal") {
  AchievementConfig c;
  c.type = type;
  c.Name = name;
  c.description = "what to do";
  c.rewardPrefix = "+";
  c.value = std::move(value);
  c.reward = std::move(reward);
  return c;
}

struct MetaScene {
  ScopedTimeZone zone{"UTC0"};
  PlayerData player;
  TestEngine engine;
  ScriptedWebBackend* web = nullptr;
  WorldTimeAPI* clock = nullptr;
  Achievemnts* achievements = nullptr;
  DailyQuests* quests = nullptr;
  DailyRewards* rewards = nullptr;
  AchievementScreen* screen = nullptr;
  Text* openBadge = nullptr;
  Text* achievementsBadge = nullptr;
  Text* questsBadge = nullptr;
  Text* dailyBadge = nullptr;
  Text* countdown = nullptr;
  Button* collect = nullptr;
  Transform* achievementList = nullptr;
  Transform* questList = nullptr;
  std::vector<AchievementConfig> achievementConfigs;
  std::vector<AchievementConfig> questConfigs;  // both read by Init: change them before it

  // The device clock reads `deviceNow` (UTC) until a test moves it.
  explicit MetaScene(DeviceClock::TimePoint deviceNow = std::chrono::sys_days{std::chrono::year{2030} / 1 / 1}) {
    engine.System<DeviceClock>().SetNow([this] { return deviceNow_; });
    deviceNow_ = deviceNow;
    web = engine.System<WebRequests>().Find<ScriptedWebBackend>();
    achievementConfigs = {Config(AchievementType::Money, {100, 500}, {10, 50}, "Treasurer")};
    questConfigs = {Config(AchievementType::RunDistance, {500, 1000}, {5, 10}, "Runner")};
  }

  void SetDeviceNow(DeviceClock::TimePoint now) { deviceNow_ = now; }
  PlayerPrefs& prefs() { return engine.System<PlayerPrefs>(); }

  // Builds the objects (they wake together, as a loaded scene's do); call after the store is
  // filled with whatever the test means to have been saved before.
  void Build() {
    engine.InBatch([&] {
      clock = &engine.Object("WorldTimeAPI").AddComponent<WorldTimeAPI>();
      GameObject& canvas = engine.Object("Canvas");
      canvas.AddComponent<Canvas>();
      auto badge = [&](const char* name, Transform& parent) {
        GameObject& b = engine.Object(name, {}, &parent);
        b.AddComponent<RectTransform>();
        GameObject& l = engine.Object("Count", {}, &b.transform());
        l.AddComponent<RectTransform>();
        return &l.AddComponent<Text>();
      };
      GameObject& open = engine.Object("Open", {}, &canvas.transform());
      open.AddComponent<RectTransform>();
      open.AddComponent<Image>();
      GameObject& panel = engine.Object("Panel", {}, &canvas.transform());
      panel.AddComponent<RectTransform>();
      screen = &panel.AddComponent<AchievementScreen>();
      screen->OpenPanelButton = &open.AddComponent<Button>();
      screen->OpenPanelText = openBadge = badge("OpenBadge", open.transform());
      auto page = [&](const char* name) {
        GameObject& p = engine.Object(name, {}, &panel.transform());
        p.AddComponent<RectTransform>();
        return &p;
      };
      screen->AchievementsPanel = page("AchievementsPage");
      screen->QuestsPanel = page("QuestsPage");
      screen->DailyPanel = page("DailyPage");
      screen->AchievementsText = achievementsBadge = badge("AchievementsBadge", panel.transform());
      screen->QuestsText = questsBadge = badge("QuestsBadge", panel.transform());
      screen->DailyText = dailyBadge = badge("DailyBadge", panel.transform());
      achievementList = &screen->AchievementsPanel->transform();
      questList = &screen->QuestsPanel->transform();
      GameObject& label = engine.Object("Countdown", {}, &screen->DailyPanel->transform());
      label.AddComponent<RectTransform>();
      countdown = &label.AddComponent<Text>();
      GameObject& button = engine.Object("Collect", {}, &screen->DailyPanel->transform());
      button.AddComponent<RectTransform>();
      button.AddComponent<Image>();
      collect = &button.AddComponent<Button>();

      GameObject& meta = engine.Object("Meta");
      achievements = &meta.AddComponent<Achievemnts>();
      quests = &meta.AddComponent<DailyQuests>();
      rewards = &meta.AddComponent<DailyRewards>();
      rewards->countdownText = countdown;
      rewards->collectButton = collect;
    });
  }

  // What the level's finishing step does: clear the bus, then set up the managers.
  void Init() {
    Signals::ClearAll();
    achievements->Init(player, achievementConfigs);
    quests->Init(player, questConfigs);
    rewards->Listen();
  }

  // The clock's pending request is answered with this HTTP date at the next frame.
  void ArriveAt(const std::string& httpDate) {
    web->AnswerDate(httpDate);
    engine.Frames(1);
    ASSERT_TRUE(clock->isTimeLoaded());
  }

  void Seconds(double seconds, float dt = test_support::kFrameTime) {
    engine.Frames(static_cast<int>(seconds / dt + 0.5), dt);
  }

 private:
  DeviceClock::TimePoint deviceNow_;
};

}  // namespace meta_test
