// CampFiresSystem and CampFireScreen: the payment loop (order, stillness, prerequisites, the top
// level), the level-up check on landings with its guard, the mend for a level paid during the
// guard, and the labels; the feedback of a landing and of a level-up (LevelUpFeedback).
#include <algorithm>

#include <gtest/gtest.h>

#include "buildings/CampFireTestScene.h"
#include "buildings/LevelUpFeedback.h"
#include "engine/audio/Audio.h"
#include "engine/graphics/Animator.h"
#include "engine/ui/Image.h"
#include "player/SignalFlights.h"
#include "world/SignalCameraShake.h"

namespace buildings_test {
namespace {

// Drives the payment loop through whole frames: a player standing in a feeding zone pays one unit
// per tick into the fire's record, each unit flies for about a second, and a landing that finds
// the price complete raises the level. Tests build the campfires first and call System() last,
// since it runs OnInit at once on the scene and records made so far. Time then moves in frames of
// 0.025 s, so a 0.1 s tick spans four of them. PlayerData shares each fire's record, so a test can
// read or set progress there directly.
class CampFiresSystemTest : public CampFireScene {};

// Row 0 asks 10 money and 5 wood, and the stock holds 3 and 20. Money runs out at the third unit,
// so the loop moves on to wood while the label keeps 10 - 3 = 7 money open.
TEST_F(CampFiresSystemTest, PaysMoneyFirstThenWoodOneUnitPerTickAndTheLabelCountsDown) {
  CampfireComponent& fire = Campfire(Config(0, {Row(6, 5, 0, 10), Row(8, 1), Row(10, 1), Row(12, 1)}), 0);
  player.reses[ResourceType::money] = 3;
  player.reses[ResourceType::wood] = 20;
  Player(glm::vec3(0.0f));
  System();

  struct Step {
    int money, wood;
    float stockMoney, stockWood;
    std::string label;
  };
  const std::vector<Step> expected = {
      {1, 0, 2, 20, "9 <sprite=0>\n5 <sprite=1>\n"}, {2, 0, 1, 20, "8 <sprite=0>\n5 <sprite=1>\n"},
      {3, 0, 0, 20, "7 <sprite=0>\n5 <sprite=1>\n"}, {3, 1, 0, 19, "7 <sprite=0>\n4 <sprite=1>\n"},
      {3, 2, 0, 18, "7 <sprite=0>\n3 <sprite=1>\n"}, {3, 3, 0, 17, "7 <sprite=0>\n2 <sprite=1>\n"},
      {3, 4, 0, 16, "7 <sprite=0>\n1 <sprite=1>\n"}, {3, 5, 0, 15, "7 <sprite=0>\n"},
  };
  for (const Step& step : expected) {
    SCOPED_TRACE(step.label);
    // The sum grows by one whichever resource is charged, so one condition catches every step. The
    // extra frame spent on the label is a quarter of a tick, too short for the next unit to slip
    // by.
    const int before = fire.data->money + fire.data->wood;
    ASSERT_TRUE(Until([&] { return fire.data->money + fire.data->wood > before; }, 0.2)) << "one unit per 0.1 s tick";
    EXPECT_EQ(fire.data->money, step.money);
    EXPECT_EQ(fire.data->wood, step.wood);
    EXPECT_EQ(player.reses[ResourceType::money], step.stockMoney) << "charged when the unit leaves";
    EXPECT_EQ(player.reses[ResourceType::wood], step.stockWood);
    Frames();  // the label refreshes after the updates
    EXPECT_EQ(Text(0), step.label);
  }
  Seconds(3.0);
  EXPECT_EQ(fire.data->level, 0) << "7 money are still missing";
  EXPECT_EQ(player.reses[ResourceType::wood], 15) << "no wood beyond the price";
  EXPECT_EQ(Text(0), "7 <sprite=0>\n");
  EXPECT_EQ(Label(0).rect->size(), glm::vec2(200.0f, 50.0f)) << "one line";
  EXPECT_EQ(engine.System<Audio>().played().back(), SoundEffect::Payment);
}

// The price is 5 money and 2 wood. Of 2.5 money two whole coins leave, the remaining 0.5 is less
// than a unit, and the loop turns to wood. Three missing coins keep the level at 0.
TEST_F(CampFiresSystemTest, AFractionOfACoinPaysNothingAndLeavesNoDebt) {
  CampfireComponent& fire = Campfire(Config(0, {Row(6, 2, 0, 5), Row(8, 1), Row(10, 1), Row(12, 1)}), 0);
  player.reses[ResourceType::money] = 2.5f;  // what the trader pays for five wood
  player.reses[ResourceType::wood] = 4;
  Player(glm::vec3(0.0f));
  System();
  Seconds(1.0);
  EXPECT_EQ(fire.data->money, 2) << "only the whole coins";
  EXPECT_EQ(player.reses[ResourceType::money], 0.5f);
  EXPECT_EQ(fire.data->wood, 2) << "the payment goes on with what can be paid";
  EXPECT_EQ(fire.data->level, 0);
}

TEST_F(CampFiresSystemTest, TakesNothingWhileTheJoystickIsHeld) {
  CampfireComponent& fire = Campfire(Config(0, {Row(6, 5), Row(8, 1), Row(10, 1), Row(12, 1)}), 0);
  player.reses[ResourceType::wood] = 10;
  Player(glm::vec3(0.0f));
  System();
  game.Joystick = glm::vec3(1, 0, 0);
  Frames();
  // Without this contact the zeros below would hold for the wrong reason.
  ASSERT_EQ(system->campfire.get(), &fire) << "the reach touches the feeding zone";
  // Even a deflection of 1e-6 counts as held, so the stillness check has no room for a dead zone.
  for (glm::vec3 stick : {glm::vec3(1, 0, 0), glm::vec3(0, 0, -0.01f), glm::vec3(1e-6f, 0, 0)}) {
    game.Joystick = stick;
    Seconds(0.5);
    EXPECT_EQ(fire.data->wood, 0);
    EXPECT_EQ(player.reses[ResourceType::wood], 10);
  }
  game.Joystick = glm::vec3(0.0f);
  Seconds(0.5);
  EXPECT_GT(fire.data->wood, 0) << "standing still pays";
}

// The player never leaves the first zone; the contact end is reported by hand for a fire 30 units
// away. About eight units at most could leave in this time, so neither the price nor the stock of
// 20 explains the halt.
TEST_F(CampFiresSystemTest, LeavingAnyFeedingZoneStopsThePayment) {
  CampfireComponent& fire = Campfire(Config(0, {Row(6, 20), Row(8, 1), Row(10, 1), Row(12, 1)}), 0);
  CampfireComponent& other = Campfire(Config(1, {Row(6, 20), Row(8, 1), Row(10, 1), Row(12, 1)}), 0, {30, 0, 0});
  player.reses[ResourceType::wood] = 20;
  Player(glm::vec3(0.0f));
  System();
  Seconds(0.3);
  system->UnTouched(other.transform());
  const int paid = fire.data->wood;
  Seconds(0.5);
  EXPECT_EQ(fire.data->wood, paid) << "any campfire's contact end clears the current one";
}

// The row at index `level` holds the next price, so level 3 costs the 2 wood of the last row, and
// level 4 has no row left to pay for.
TEST_F(CampFiresSystemTest, ALevelThreeFireCompletesToFourDropsItsLabelAndTakesNoMore) {
  CampfireComponent& fire = Campfire(Config(0, {Row(6, 1), Row(8, 1), Row(10, 1), Row(12, 2)}), 3);
  player.reses[ResourceType::wood] = 10;
  Player(glm::vec3(0.0f));
  System();
  // Taken before the level-up, because `screens` is empty afterwards and Label(0) would throw.
  GameObject& label = Label(0).gameObject();
  ASSERT_TRUE(Until([&] { return fire.data->level == 4; }, 3.0));
  EXPECT_EQ(fire.data->wood, 0) << "the payments reset at the level-up";
  // The landing runs with the tweens, before the frame's late updates: the label drawn last
  // (the frame before) was the last one.
  EXPECT_TRUE(system->screens.empty());
  EXPECT_FALSE(label.activeSelf());
  system->Touched(fire.transform());
  Seconds(1.0);
  EXPECT_EQ(player.reses[ResourceType::wood], 8) << "a level-4 fire takes nothing";
  EXPECT_EQ(fire.data->wood, 0);
}

// campfireReq 1 means index 0 of player.campFires. Campfire() appends records in call order, so
// the required fire must be built first.
TEST_F(CampFiresSystemTest, AFireWaitingForItsPrerequisiteShowsTheMarkerAndTakesNothing) {
  CampfireComponent& first = Campfire(Config(0, {Row(6, 1), Row(8, 1), Row(10, 1), Row(12, 1)}), 0, {30, 0, 0});
  CampfireComponent& second = Campfire(Config(1, {Row(6, 3), Row(8, 1), Row(10, 1), Row(12, 1)}, 1, 1), 0);
  player.reses[ResourceType::wood] = 10;
  Player(glm::vec3(0.0f));
  System();
  Seconds(1.0);
  EXPECT_EQ(Text(1), "<sprite=6>");
  EXPECT_EQ(second.data->wood, 0);
  EXPECT_EQ(player.reses[ResourceType::wood], 10);
  EXPECT_EQ(Text(0), "1 <sprite=1>\n") << "the first fire shows its own price";

  first.data->level = 1;  // the saved entry at position campfireReq - 1
  // The contact was kept while the fire was closed, so payment starts without a new touch. The
  // count is read before the first unit lands, as the level-up would reset it to 0.
  Seconds(0.5);
  EXPECT_EQ(second.data->wood, 3);
}

// The index campfireReq - 1 becomes -1 and 4 here, while the list holds one entry. Both must
// answer false without reading outside it.
TEST_F(CampFiresSystemTest, AFireWhosePrerequisiteIsNoCampfireStaysClosed) {
  for (int req : {0, 5}) {
    SCOPED_TRACE(req);
    CampFireConfig config;
    config.campfireReq = req;
    CampfireComponent fire;
    fire.config = &config;
    PlayerData saved;
    saved.campFires.push_back(std::make_shared<CampFire>(CampFire{0, 4, 0, 0, 0}));
    EXPECT_FALSE(fire.PrerequisiteMet(saved));
  }
}

// Eight units leave over about 0.7 s and the first lands a second after it left, so the price is
// complete while others still fly. 30 - 8 = 22 wood shows that nothing was charged for the next
// level.
TEST_F(CampFiresSystemTest, UnitsStillInTheAirAtTheLevelUpDoNotRaiseItAgain) {
  CampfireComponent& fire = Campfire(Config(0, {Row(6, 8), Row(8, 8), Row(10, 8), Row(12, 8)}), 0);
  player.reses[ResourceType::wood] = 30;
  Player(glm::vec3(0.0f));
  System();
  int inFlightAtLevelUp = -1;
  ASSERT_TRUE(Until([&] {
    if (fire.data->level == 1 && inFlightAtLevelUp < 0) inFlightAtLevelUp = system->UnitsInFlight(fire);
    return fire.data->level == 1;
  }));
  EXPECT_GT(inFlightAtLevelUp, 0) << "the first landing after the last unit left raises the level";
  EXPECT_EQ(system->campfire.get(), nullptr) << "the player comes back for the next level";
  Seconds(2.0);
  EXPECT_EQ(system->UnitsInFlight(fire), 0);
  EXPECT_EQ(fire.data->level, 1);
  EXPECT_EQ(player.reses[ResourceType::wood], 22);
}

// While `upgrading` is on, landings do not raise the level. Here the whole price lands inside that
// time, so no later landing can do it, and the system has to notice the complete price by itself
// once the guard ends. Two levels at 2 wood each leave 10 - 4 = 6.
TEST_F(CampFiresSystemTest, APricePaidDuringTheGuardLevelsUpOnceEveryUnitHasLanded) {
  CampfireComponent& fire = Campfire(Config(0, {Row(6, 1), Row(8, 2), Row(10, 2), Row(12, 2)}), 1);
  player.reses[ResourceType::wood] = 10;
  Player(glm::vec3(0.0f));
  System();
  ASSERT_TRUE(Until([&] { return fire.data->level == 2; }));
  ASSERT_TRUE(fire.upgrading);
  // Back in the zone at once: the next price goes in while the guard is on.
  system->Touched(fire.transform());
  ASSERT_TRUE(Until([&] { return fire.data->wood == 2 && system->UnitsInFlight(fire) == 0; }, 2.0));
  ASSERT_TRUE(fire.upgrading) << "the landings met the guard";
  EXPECT_EQ(fire.data->level, 2);
  system->Touched(fire.transform());  // the landings cleared the current campfire: the player steps in again

  ASSERT_TRUE(Until([&] { return !fire.upgrading; }, 3.0));
  // No unit is in flight by now, so this rise cannot come from a landing.
  ASSERT_TRUE(Until([&] { return fire.data->level == 3; }, 0.5)) << "a paid level is never stuck";
  EXPECT_EQ(fire.data->wood, 0);
  EXPECT_EQ(player.reses[ResourceType::wood], 6);
}

// The check that mends a stuck level sees a complete price and no guard here; it has to hold back
// while UnitsInFlight is above 0, or the level would rise before the wood arrives.
TEST_F(CampFiresSystemTest, ThePaidLevelWaitsWhileAUnitIsStillInTheAir) {
  CampfireComponent& fire = Campfire(Config(0, {Row(6, 1), Row(8, 3), Row(10, 1), Row(12, 1)}), 1);
  player.reses[ResourceType::wood] = 3;
  Player(glm::vec3(0.0f));
  System();
  // The price is in, the guard is off, but a unit is on its way: only its landing may level up.
  ASSERT_TRUE(Until([&] { return fire.data->wood == 3; }, 1.0));
  // Eight frames are 0.2 s. The first unit left about 0.2 s before the last and flies for 1 s, so
  // the window closes before it lands.
  for (int i = 0; i < 8; ++i) {
    Frames();
    if (system->UnitsInFlight(fire) > 0) {
      EXPECT_EQ(fire.data->level, 1);
    }
  }
  ASSERT_TRUE(Until([&] { return fire.data->level == 2; }, 2.0));
}

}  // namespace
}  // namespace buildings_test

namespace buildings_test {
namespace {

// What the player gets back from a payment: each unit's landing announced once, about a second
// after it left, the label's bar filling with the price paid, and at the level-up the burst, a
// camera shake and the character's cheer.
TEST_F(CampFiresSystemTest, EachUnitLandsWithItsOwnSignalTheBarFillsAndTheLevelUpShakesAndCheers) {
  CampfireComponent& fire = Campfire(Config(0, {Row(6, 4), Row(8, 1), Row(10, 1), Row(12, 1)}), 0);
  player.reses[ResourceType::wood] = 4;
  Animator& anim = Player(glm::vec3(0.0f)).gameObject().AddComponent<Animator>();
  character->Anim = &anim;
  System();
  // System() gives the label only a rect and a cost text, so the bar is added here, before the
  // first frame.
  GameObject& bar = engine.scene().CreateObject("Bar", &Label(0).transform());
  Label(0).bar = &bar;
  Label(0).barFill = &engine.scene().CreateObject("Fill", &bar.transform()).AddComponent<Image>();

  std::vector<double> sent, landed;
  Signals::Get<SignalUnitLanded>().AddUnownedListener([&](ResourceType type, glm::vec3) {
    EXPECT_EQ(type, ResourceType::wood);
    landed.push_back(engine.time().time());
  });
  std::vector<std::pair<float, float>> shakes;
  Signals::Get<SignalCameraShake>().AddUnownedListener([&](float t, float m) { shakes.emplace_back(t, m); });
  std::vector<float> fills;
  int paid = 0;
  ASSERT_TRUE(Until([&] {
    // The level-up resets wood to 0, which is not above `paid`, so it is not mistaken for a
    // departure.
    if (fire.data->wood > paid) {
      paid = fire.data->wood;
      sent.push_back(engine.time().time());
    }
    // Checked after each frame, once the label has refreshed.
    if (fire.data->level == 0 && !sent.empty()) {
      EXPECT_TRUE(bar.activeSelf());
      fills.push_back(Label(0).barFill->fillAmount);
      EXPECT_FLOAT_EQ(fills.back(), static_cast<float>(fire.data->wood) / 4.0f) << "paid out of needed";
    }
    EXPECT_LE(landed.size(), sent.size());
    return fire.data->level == 1;
  }, 3.0));
  EXPECT_EQ(landed.size(), 1u) << "the first landing after the price is in raises the level";
  // The other three units left up to 0.3 s after the first, so half a second sees them land.
  Seconds(0.5);
  ASSERT_EQ(sent.size(), 4u);
  ASSERT_EQ(landed.size(), 4u) << "one signal per unit";
  // 2.5 / 60 is about 0.042 s: a landing may be one 0.025 s frame off, but not two.
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_NEAR(landed[i] - sent[i], 1.0, 2.5 / 60.0) << "unit " << i;
  EXPECT_FLOAT_EQ(fills.front(), 0.25f);
  EXPECT_FLOAT_EQ(fills.back(), 1.0f);

  ASSERT_EQ(shakes.size(), 1u);
  EXPECT_EQ(shakes[0], std::make_pair(kLevelUpShakeTime, kLevelUpShakeMagnitude));
  EXPECT_TRUE(anim.ConsumeTrigger("LevelUp")) << "the character celebrates";
  EXPECT_TRUE(system->upgradeEffect->isPlaying()) << "the burst";
  EXPECT_EQ(system->upgradeEffect->transform().localScale().x, 6.0f) << "spread over the new radius";
}

}  // namespace
}  // namespace buildings_test
