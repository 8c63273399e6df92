// Cheats and CheatsPanelComponent on the shipped scene, unlocked through the real input path:
// the game speed cycle, money, Drop then Resources, the ads label, Save, the switcher, the UI
// toggle of key 0, the daily debug actions, the haptics panel; and ResetGame: the store is
// emptied, the game quits, and nothing is written after the wipe (the quit save, the meta
// managers' saves on focus and destroy).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "data/PlayerData.h"
#include "devtools/Cheats.h"
#include "devtools/CheatsPanelComponent.h"
#include "devtools/DebugConsoleOpener.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/UIManager.h"
#include "meta/DailyQuests.h"
#include "meta/DailyRewards.h"
#include "settings/VibroPanelComponent.h"
#include "support/GameRun.h"

namespace {

using test_support::GameRun;

// Opens the panel as a tester does: a long press on the opener, then the code.
CheatsPanelComponent& Unlock(GameRun& run) {
  Scene& scene = run.engine().scene();
  DebugConsoleOpener* opener = scene.FindObjectOfType<DebugConsoleOpener>();
  // EXPECT is used because the fatal ASSERT macros need a function that returns void, and this one
  // returns a reference.
  EXPECT_NE(opener, nullptr) << "scene 0 has the opener";
  run.Hold(opener->gameObject(), 8 * 60 + 1);
  run.Type("2916");
  // The argument true makes the search include inactive objects. A panel that stayed closed is
  // therefore still found, and the next line reports it as closed and not as absent.
  CheatsPanelComponent* panel = scene.FindObjectOfType<CheatsPanelComponent>(true);
  EXPECT_TRUE(panel && panel->gameObject().activeInHierarchy()) << "the code opens the panel";
  return *panel;
}

TEST(Cheats, ThePanelIsClosedAtStartAndTheCodeOpensIt) {
  GameRun run;
  CheatsPanelComponent* panel = run.engine().scene().FindObjectOfType<CheatsPanelComponent>(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->gameObject().activeInHierarchy());
  Unlock(run);
  EXPECT_EQ(panel->NoAdsButtonText->text, "ADS ON") << "a first launch sets the flag";
}

TEST(Cheats, ThreeSpeedPressesGiveTwiceThenThreeTenthsThenNormalSpeed) {
  GameRun run;
  CheatsPanelComponent& panel = Unlock(run);
  std::vector<float> scales;
  std::vector<std::string> texts;
  // Scale and label are read after the same press, so entry i of both lists belongs together: the
  // second press must give 0.3 and "0.3x". The third entry shows the cycle coming back to normal
  // speed.
  for (int press = 0; press < 3; ++press) {
    run.Press(*panel.GameSpeedButton);
    scales.push_back(run.engine().time().timeScale());
    texts.push_back(panel.GameFastSpeedText->text);
  }
  EXPECT_EQ(scales, (std::vector<float>{2.0f, 0.3f, 1.0f}));
  EXPECT_EQ(texts, (std::vector<std::string>{"2x", "0.3x", "1x"}));
}

TEST(Cheats, MoneyAddsTenThousandAndDropThenResourcesLeavesTenOfEachAndNoMoney) {
  GameRun run;
  CheatsPanelComponent& panel = Unlock(run);
  // This is a reference to the player's own map, so each button's effect is visible without
  // fetching it again. Indexing a type that has no entry creates it at zero, so a resource that
  // was never granted fails the comparison with 10 and does not throw.
  auto& reses = run.player().reses;
  run.Press(*panel.MoneyButton);
  EXPECT_EQ(reses[ResourceType::money], 10000.0f);
  // Wood starts at 7 so that Drop has something to clear: if it were left in place, adding ten
  // would give 17 and not 10. The 10000 money likewise has to be gone at the end.
  reses[ResourceType::wood] = 7;
  run.Press(*panel.DropButton);
  run.Press(*panel.ResourcesButton);
  EXPECT_EQ(reses[ResourceType::money], 0.0f);
  for (ResourceType type : {ResourceType::wood, ResourceType::stone, ResourceType::wheat, ResourceType::bread})
    EXPECT_EQ(reses[type], 10.0f) << EnumName(type);

  const nlohmann::json before = nlohmann::json::parse(run.SavedRecord());
  EXPECT_NE(before["reses"]["wood"], 10) << "the actions themselves do not save";
  run.Press(*panel.SaveButton);
  // The JSON library compares numbers by value, so the integer 10 matches a stored 10.0.
  EXPECT_EQ(nlohmann::json::parse(run.SavedRecord())["reses"]["wood"], 10);
}

// The flag starts out true, so the first press gives false and "ADS OFF", and the second brings
// the first label back.
TEST(Cheats, NoAdsInvertsTheFlagAndItsLabel) {
  GameRun run;
  CheatsPanelComponent& panel = Unlock(run);
  run.Press(*panel.NoAdsButton);
  EXPECT_FALSE(run.player().Ads);
  EXPECT_EQ(panel.NoAdsButtonText->text, "ADS OFF");
  run.Press(*panel.NoAdsButton);
  EXPECT_EQ(panel.NoAdsButtonText->text, "ADS ON");
}

TEST(Cheats, TheSwitcherShrinksEveryActionButtonAndFadesItsOwnLabel) {
  GameRun run;
  CheatsPanelComponent& panel = Unlock(run);
  const auto& children = panel.transform().children();
  // At least two buttons besides the switcher must exist, otherwise the loops below would check
  // little or nothing.
  ASSERT_GT(children.size(), 2u);
  run.Press(*panel.CheatsSwitcherButton);
  EXPECT_EQ(children[0]->localScale(), glm::vec3(1.0f)) << "the switcher stays";
  // The loop starts at 1 because child 0 is the switcher itself, which has to keep its size to
  // bring the others back.
  for (size_t i = 1; i < children.size(); ++i) EXPECT_EQ(children[i]->localScale(), glm::vec3(0.0f));
  Text* label = panel.CheatsSwitcherButton->gameObject().GetComponentInChildren<Text>();
  // The w component is the label's opacity. Only the text fades; the button still takes the press
  // that follows.
  EXPECT_EQ(label->color.w, 0.0f);
  run.Press(*panel.CheatsSwitcherButton);
  for (size_t i = 1; i < children.size(); ++i) EXPECT_EQ(children[i]->localScale(), glm::vec3(1.0f));
  EXPECT_EQ(label->color.w, 1.0f);
}

TEST(Cheats, KeyZeroHidesAndShowsTheWholeUi) {
  GameRun run;
  // The canvas is looked up once, before the first key press, and the reference is kept while the
  // object is switched off and on.
  GameObject& canvas = run.engine().scene().FindObjectOfType<Tarvel::UIManager>()->gameObject();
  Input& input = run.engine().System<Input>();
  for (bool expected : {false, true}) {
    // Down and up each get a frame of their own, so the second round counts as a new press and not
    // as the same key still held.
    input.InjectKey(Key::Digit0, true);
    run.Frames(1);
    input.InjectKey(Key::Digit0, false);
    run.Frames(1);
    EXPECT_EQ(canvas.activeSelf(), expected);
  }
}

TEST(Cheats, TheDailyButtonsMoveTheDailyDatesAndTheHapticsButtonShowsItsPanel) {
  GameRun run;
  CheatsPanelComponent& panel = Unlock(run);
  DailyRewards* rewards = DailyRewards::Instance();
  DailyQuests* quests = DailyQuests::Instance();
  ASSERT_TRUE(rewards && quests);
  // Both dates are copied before any press, since the buttons change the values they are compared
  // with.
  const DateTime lastReward = rewards->lastRewardDate();
  const DateTime lastQuestDay = quests->lastDailyUpdate();
  run.Press(*panel.EnableRewardButton);
  run.Press(*panel.NextDayButton);
  // The check covers the sum of both presses. The stored dates move back while the clock stays
  // put: a last reward on the 10th reads as the 8th, as if two more days had gone by.
  EXPECT_EQ(rewards->lastRewardDate(), lastReward - std::chrono::days{2});
  EXPECT_EQ(quests->lastDailyUpdate(), lastQuestDay - std::chrono::days{2});

  VibroPanelComponent* haptics = run.engine().scene().FindObjectOfType<VibroPanelComponent>(true);
  ASSERT_NE(haptics, nullptr);
  run.Press(*panel.HapticsButton);
  EXPECT_TRUE(haptics->gameObject().activeInHierarchy());
}

// Every write that reaches the store, and the wipe, in order.
class LoggingStore final : public PreferenceStore {
 public:
  // The log is shared with the test because this store is destroyed together with the engine, and
  // the entries are read only after that.
  explicit LoggingStore(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
  // Reads are passed on without a log entry; the test is concerned only with calls that change the
  // store.
  std::optional<PreferenceValue> Get(const std::string& key) const override { return store_.Get(key); }
  StoreResult Set(const std::string& key, const PreferenceValue& value) override {
    // The entry is made before the call is passed on, so an attempted write is recorded even if
    // the inner store refuses it.
    log_->push_back("set " + key);
    return store_.Set(key, value);
  }
  StoreResult Delete(const std::string& key) override {
    log_->push_back("delete " + key);
    return store_.Delete(key);
  }
  StoreResult DeleteAll() override {
    log_->push_back("wipe");
    return store_.DeleteAll();
  }
  StoreResult Rename(const std::string& from, const std::string& to) override {
    log_->push_back("rename " + from);
    return store_.Rename(from, to);
  }
  std::vector<std::pair<std::string, PreferenceValue>> All() const override { return store_.All(); }
  size_t size() const { return store_.All().size(); }

 private:
  MemoryPreferenceStore store_;
  std::shared_ptr<std::vector<std::string>> log_;
};

TEST(Cheats, ResetGameEmptiesTheStoreQuitsAndNothingIsWrittenAfterTheWipe) {
  auto log = std::make_shared<std::vector<std::string>>();
  // This pointer does not own the store, which is handed over to PlayerPrefs below. It may be used
  // only inside the inner block, while the engine is alive; afterwards only the log remains.
  LoggingStore* store = nullptr;
  {
    GameRun run;
    auto logging = std::make_unique<LoggingStore>(log);
    store = logging.get();
    // The store is swapped in after the run has started, so the log begins empty of whatever the
    // start itself wrote.
    run.engine().System<PlayerPrefs>().UseStore(std::move(logging));
    CheatsPanelComponent& panel = Unlock(run);
    run.Press(*panel.MoneyButton);
    run.Press(*panel.SaveButton);
    run.engine().SetApplicationFocus(false);  // the meta managers write their progress
    run.engine().SetApplicationFocus(true);
    // One key would be the record alone; more than one proves that the focus change made the meta
    // managers write, so their silence after the wipe means something.
    ASSERT_GT(store->size(), 1u) << "the record and the meta progress are stored";

    run.Press(*panel.ResetGameButton);
    EXPECT_TRUE(run.engine().quitRequested());
    EXPECT_EQ(store->size(), 0u);
    // The same focus loss that caused writes earlier is repeated after the wipe, and the frames
    // give the requested quit time to run.
    run.engine().SetApplicationFocus(false);
    run.Frames(2);
    // The run ends here: the engine goes, and with it the meta managers (their saves on destroy).
  }
  ASSERT_FALSE(log->empty());
  // The search finds the first wipe, so a later set, delete, rename or second wipe would all count
  // as activity after it.
  auto wipe = std::find(log->begin(), log->end(), "wipe");
  ASSERT_NE(wipe, log->end());
  // Comparing the remaining entries with an empty list, and not just their number, makes a failure
  // print which keys were written.
  EXPECT_EQ(std::vector<std::string>(wipe + 1, log->end()), std::vector<std::string>{})
      << "nothing reaches the store after the wipe";
}

}  // namespace
