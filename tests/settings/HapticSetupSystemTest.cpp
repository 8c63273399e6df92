// HapticSetupSystem, VibroSetupButtonComponent, VibroPanelComponent and GameData::Vibro: the
// named pulses with their first-request kind and cooldown, the switch that gates them, the
// developer panel's rows and controls; and the real game's strike and pick-up asking for them.
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/content/Content.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/PlayerTestScene.h"
#include "settings/HapticSetupSystem.h"
#include "settings/VibroPanelComponent.h"
#include "settings/VibroSetupButtonComponent.h"
#include "support/Gathering.h"

namespace {

using Kinds = std::vector<HapticKind>;

// Tests ask for pulses through the static GameData::Vibro, as game code does, then look in two
// places: the recorder's list for what was really played, and the system's dictNameButton for the
// row kept per name.
class HapticsScene : public ::testing::Test, public player_test::PlayerTestScene {
 protected:
  HapticsScene() {
    // Types are registered and the content root is set before the row template is read below,
    // because the template names game classes and its path is relative to that root.
    RegisterGameTypes();
    engine.System<Content>().SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    // The engine takes ownership of the recorder; this pointer only observes it and is valid as
    // long as the engine keeps that recorder in use.
    pulses = &engine.System<Haptics>().Use(std::make_unique<RecordingHaptics>());
    player.VibroOn = true;
    GameObject& panelObject = engine.scene().CreateObject("HapticsPanel", &CanvasObject().transform());
    panelObject.AddComponent<RectTransform>();
    panel = &panelObject.AddComponent<VibroPanelComponent>();
    haptics = &AddSystem<HapticSetupSystem>("HapticSetupSystem");
    haptics->ButtonPrefab = engine.System<Content>()
                                .Template("templates/VibroSetupRow.json")
                                .GetComponent<VibroSetupButtonComponent>();
    Frames(1);  // the panel wakes and hides
    haptics->OnInit();
  }

  // Only for names already requested through GameData::Vibro. It uses find because operator[]
  // would add an empty entry for an unknown name and so hide a missing row.
  VibroSetupButtonComponent& Row(const std::string& name) {
    auto it = haptics->dictNameButton.find(name);
    EXPECT_NE(it, haptics->dictNameButton.end()) << "a row for " << name;
    return *it->second;
  }

  RecordingHaptics* pulses = nullptr;
  VibroPanelComponent* panel = nullptr;
  HapticSetupSystem* haptics = nullptr;
};

// The row is made before the switch is consulted, so a developer can tune a pulse that has not
// been played yet. The cooldown of 0 keeps the first request from blocking the second.
TEST_F(HapticsScene, WithVibrationOffARequestMakesItsRowButPlaysNothing) {
  player.VibroOn = false;
  GameData::Vibro("mining", HapticKind::LightImpact, 0.0f);
  EXPECT_EQ(Row("mining").vibroName, "mining");
  EXPECT_EQ(panel->transform().childCount(), 1);
  EXPECT_TRUE(pulses->played().empty());

  player.VibroOn = true;
  GameData::Vibro("mining", HapticKind::LightImpact, 0.0f);
  EXPECT_EQ(pulses->played(), (Kinds{HapticKind::LightImpact}));
  EXPECT_EQ(panel->transform().childCount(), 1) << "one row per name";
}

TEST_F(HapticsScene, ACooldownDropsRequestsWithinItAndCountsDownWithScaledTime) {
  struct Case {
    float cd;
    size_t pulsesInOneFrame;
  };
  // Both requests fall in the same frame. With 0.2 the first starts a timer that drops the second,
  // leaving one pulse; with 0 the timer is never above 0, so both play.
  for (Case c : {Case{0.2f, 1}, Case{0.0f, 2}}) {
    SCOPED_TRACE(c.cd);
    const std::string name = "Resource Catch " + std::to_string(c.cd);
    pulses->Clear();
    GameData::Vibro(name, HapticKind::LightImpact, c.cd);
    GameData::Vibro(name, HapticKind::LightImpact, c.cd);
    EXPECT_EQ(pulses->played().size(), c.pulsesInOneFrame) << "a timer of 0 is not above 0";
  }
  // The 0.2 s cooldown at double speed is over after 0.1 s of real frames.
  pulses->Clear();
  engine.time().SetTimeScale(2.0f);
  Frames(5);  // 5/60 s real, 1/6 s of game time: still running
  // The name repeats what std::to_string made of 0.2f in the loop, six decimals included, so this
  // request meets the timer already running there.
  GameData::Vibro("Resource Catch 0.200000", HapticKind::LightImpact, 0.2f);
  EXPECT_TRUE(pulses->played().empty());
  // Seven frames at double speed make 7/30 s, about 0.233, which is past the cooldown; six would
  // land right on 0.2, where rounding decides. The request dropped above must not restart the
  // timer, or about 0.13 s would still be left.
  Frames(2);
  GameData::Vibro("Resource Catch 0.200000", HapticKind::LightImpact, 0.2f);
  EXPECT_EQ(pulses->played().size(), 1u);
}

TEST_F(HapticsScene, TheFirstRequestOfANameFixesItsKindAndCooldown) {
  GameData::Vibro("mining", HapticKind::LightImpact, 0.0f);
  // Differs in both kind and cooldown, yet must play as a second LightImpact and leave the row's
  // values as the first request set them.
  GameData::Vibro("mining", HapticKind::HeavyImpact, 1.0f);
  EXPECT_EQ(Row("mining").CD, 0.0f);
  EXPECT_EQ(Row("mining").type, HapticKind::LightImpact);
  EXPECT_EQ(pulses->played(), (Kinds{HapticKind::LightImpact, HapticKind::LightImpact}));
}

TEST_F(HapticsScene, RowsStack100UnitsApartAndShowTheirNameKindAndCooldown) {
  for (const char* name : {"a", "b", "c", "d"}) GameData::Vibro(name, HapticKind::SoftImpact, 0.25f);
  EXPECT_EQ(RectTransform::Of(Row("a").gameObject()).anchoredPosition().y, 0.0f);
  // Each new row goes 100 units below the last, so the fourth one sits at -3 * 100 = -300.
  EXPECT_EQ(RectTransform::Of(Row("d").gameObject()).anchoredPosition().y, -300.0f);
  EXPECT_EQ(&Row("d").transform().parent()->gameObject(), &panel->gameObject());
  EXPECT_EQ(Row("d").vibroNameText->text, "d\nSoftImpact");
  EXPECT_EQ(Row("d").CDText->text, "0.25");
}

TEST_F(HapticsScene, TheRowsButtonsChangeTheCooldownByHundredthsDownToZero) {
  // Half a step above zero: minus 0.01 would give -0.005, which must be held at 0. Two plus
  // presses from there give 0.02, not the 0.015 that an unclamped value would reach.
  GameData::Vibro("mining", HapticKind::LightImpact, 0.005f);
  VibroSetupButtonComponent& row = Row("mining");
  row.CDMinus->onClick.Invoke();
  EXPECT_EQ(row.CD, 0.0f);
  EXPECT_EQ(row.CDText->text, "0.00");
  row.CDPlus->onClick.Invoke();
  row.CDPlus->onClick.Invoke();
  EXPECT_EQ(row.CDText->text, "0.02");
}

TEST_F(HapticsScene, ChangingTheKindPlaysTheNewOneWhateverTheSwitchAndWrapsAfterNone) {
  GameData::Vibro("mining", HapticKind::SoftImpact, 5.0f);  // the cooldown runs from here
  player.VibroOn = false;
  pulses->Clear();
  VibroSetupButtonComponent& row = Row("mining");
  // The first press moves from SoftImpact to None, which adds nothing to the list, and the second
  // wraps to Selection. Both the switch and the running 5 s cooldown would stop an ordinary
  // request, but neither stops this preview.
  row.changeType->onClick.Invoke();
  row.changeType->onClick.Invoke();
  EXPECT_EQ(row.type, HapticKind::Selection);
  EXPECT_EQ(pulses->played(), (Kinds{HapticKind::Selection})) << "None plays nothing";
  EXPECT_EQ(row.vibroNameText->text, "mining\nSelection");
}

TEST_F(HapticsScene, ThePanelIsHiddenAtStartAndHideTogglesIt) {
  EXPECT_FALSE(panel->gameObject().activeSelf());
  panel->Hide();
  // The frame gives a repeated wake the chance to hide the panel again; the real one already
  // happened in the fixture's constructor.
  Frames(1);
  EXPECT_TRUE(panel->gameObject().activeSelf()) << "its wake does not hide it again";
  panel->Hide();
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST(HapticsWithoutSystem, AVibroRequestWithoutTheSystemDoesNothing) {
  TestEngine engine;
  RecordingHaptics& pulses = engine.System<Haptics>().Use(std::make_unique<RecordingHaptics>());
  GameData::Vibro("mining", HapticKind::LightImpact, 0.0f);
  EXPECT_TRUE(pulses.played().empty());
}

TEST(HapticsInTheGame, TheStrikeAndEachCatchAskForTheirPulses) {
  test_support::GameRun run;
  RecordingHaptics& pulses = run.engine().System<Haptics>().Use(std::make_unique<RecordingHaptics>());
  ASSERT_TRUE(test_support::Gather(run, ResourceType::wood, 3));
  HapticSetupSystem* haptics = HapticSetupSystem::instance.get();
  ASSERT_NE(haptics, nullptr);
  // The names are checked before operator[] is used on the map, which would insert an empty entry
  // for a missing one.
  ASSERT_TRUE(haptics->dictNameButton.contains("mining"));
  ASSERT_TRUE(haptics->dictNameButton.contains("Resource Catch"));
  EXPECT_EQ(haptics->dictNameButton["Resource Catch"]->type, HapticKind::LightImpact);
  // Three catches and at least one strike make four; it is a lower bound because the number of
  // strikes is not fixed here.
  EXPECT_GE(pulses.played().size(), 4u) << "strikes and three catches";

  run.player().VibroOn = false;
  pulses.Clear();
  // The gathering itself has to succeed, since an empty list would prove nothing if no strike or
  // catch had taken place.
  ASSERT_TRUE(test_support::Gather(run, ResourceType::wood, 6));
  EXPECT_TRUE(pulses.played().empty());
}

}  // namespace
