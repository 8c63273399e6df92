// The bag: picking up touched items while the load is below the capacity (money aside), the
// full-bag cue, the "+1" floating text, the save on each pick-up and the HUD counters, with
// the icons that fly to them (InventorySystem, InventoryScreen).
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GatheringTestScene.h"
#include "engine/graphics/Camera.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/Bootstrap.h"
#include "player/FloatingTextComponent.h"
#include "player/InventoryScreen.h"
#include "player/InventorySystem.h"
#include "player/SignalFlights.h"
#include "support/Matchers.h"
#include "support/PrintCase.h"
#include "world/LevelComponent.h"
#include "world/ResourcesSystem.h"

namespace gathering_test {
namespace {

// Runs the inventory system frame by frame in a small scene and reads the outcome from the
// player's amounts, the HUD labels and a count of save requests. SetUp builds the player, item
// templates, HUD, text template and save route, and calls Init on the system last. A test then
// sets the held amounts, lays items beside the player and calls Play, which ticks the engine
// before the system. BagLoad repeats one such pick-up over a table of loads, and CounterFlightTest
// adds a camera and the flight targets to the same scene.
class InventoryTest : public GatheringScene {
 protected:
  void SetUp() override {
    GatheringScene::SetUp();
    MakePlayer();
    // The number is the item's icon index: wheat's 3 comes back as "<sprite=3>" in the pick-up
    // text, and wood's 1 as the flying icon's spriteIndex.
    MakeItemTemplate(ResourceType::wood, 1);
    MakeItemTemplate(ResourceType::wheat, 3);
    MakeItemTemplate(ResourceType::money, 0);

    GameObject& hud = engine.scene().CreateObject("Inventory");
    screen = &hud.AddComponent<InventoryScreen>();
    screen->inventoryCounter = &engine.scene().CreateObject("Counter", &hud.transform()).AddComponent<RichTextLabel>();
    // The order here fixes the indices used in the tests: 0 money, 1 wood, 2 stone, 3 wheat, 4
    // bread. Frames and texts are filled in step, so one index fits both lists.
    for (ResourceType t : {ResourceType::money, ResourceType::wood, ResourceType::stone, ResourceType::wheat,
                           ResourceType::bread}) {
      GameObject& frame = engine.scene().CreateObject("Frame_" + EnumName(t), &hud.transform());
      screen->resesFrames.emplace_back(&frame);
      screen->resesTexts.emplace_back(&engine.scene().CreateObject("Text", &frame.transform()).AddComponent<RichTextLabel>());
    }
    screen->frameText = &engine.scene().CreateObject("BagFull", &hud.transform()).transform();
    texts = &engine.scene().CreateObject("FloatingTexts");

    // Kept in templates and not under "FloatingTexts", so FloatingTexts() counts only the copies
    // made for pick-ups.
    GameObject& floating = templates.CreateObject("FloatingText");
    auto& text = floating.AddComponent<FloatingTextComponent>();
    text.rect = &floating.AddComponent<RectTransform>();
    text.txt = &floating.AddComponent<RichTextLabel>();

    // A save request reaches the Bootstrap, as the one whose start sequence makes GameData
    // sets it; a disabled one never runs that sequence.
    auto& bootstrap = engine.scene().CreateObject("Bootstrap").AddComponent<Tarvel::Bootstrap>();
    bootstrap.SetEnabled(false);
    bootstrap.EventSave.AddUnownedListener([this] { ++saves; });
    // The capture refers to the component itself, not to the local name, so the callback still
    // works after SetUp returns, as long as the scene keeps the Bootstrap.
    game.saveRequester = [&bootstrap] { bootstrap.SaveGame(); };

    system = &engine.scene().CreateObject("InventorySystem").AddComponent<InventorySystem>();
    system->floatinTextPrefab = &text;
    system->parent = &texts->transform();
    Init(*system);
  }
  // Frames of the running game: the engine's and the system's per-frame update.
  void Play(int frames, float dt = 1.0f / 60.0f) {
    // Engine first, system second: OnUpdate works on a scene already advanced by dt. At the
    // default dt, 60 frames make one second.
    for (int i = 0; i < frames; ++i) {
      engine.Tick(dt);
      system->OnUpdate();
    }
  }
  std::vector<FloatingTextComponent*> FloatingTexts() const {
    return texts->GetComponentsInChildren<FloatingTextComponent>();
  }

  InventoryScreen* screen = nullptr;
  InventorySystem* system = nullptr;
  GameObject* texts = nullptr;
  int saves = 0;
};

TEST_F(InventoryTest, WithOneUnitOfRoomTwoItemsTouchedTogetherGiveOneTakenAndOneRefused) {
  // 5 wood and 4 stone load the bag to 9 of 10, and the 100 money adds nothing. The first item
  // fills the last unit, so the second must be checked against the updated load although both are
  // touched in the same frame.
  player.reses[ResourceType::wood] = 5;
  player.reses[ResourceType::stone] = 4;
  player.reses[ResourceType::money] = 100;
  DroppedResourceComponent& first = LyingItem(ResourceType::wood, {0.5f, 0.0f, 0.0f});
  DroppedResourceComponent& second = LyingItem(ResourceType::wheat, {-0.5f, 0.0f, 0.0f});
  Play(1);
  EXPECT_TRUE(first.catched);
  EXPECT_FLOAT_EQ(player.reses[ResourceType::wood], 6.0f);
  EXPECT_FALSE(second.catched);
  EXPECT_TRUE(second.collider->enabled()) << "the refused item stays lying";
  EXPECT_NE(game.dictTransDropped.Find(&second.transform()), nullptr);
  EXPECT_FLOAT_EQ(player.reses[ResourceType::wheat], 0.0f);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(FloatingTexts().size(), 1u);
  // The timer starts at 2 s, and the margin of 0.1 s allows for the frame that has just run.
  EXPECT_GT(system->bagFullTimer, 1.9f);

  // The cue grows in over 0.5 s, stays while the timer runs and shrinks away after it.
  EXPECT_TRUE(system->bagFullShow);
  Play(31);
  EXPECT_EQ(screen->frameText->localScale(), glm::vec3(1.0f));
  // With the frames before, this makes 1 + 31 + 90 = 122 frames, or 2.03 s. The refused item still
  // lies in reach, so staying in contact must not restart the timer.
  Play(90);
  EXPECT_FALSE(system->bagFullShow);
  Play(31);
  EXPECT_EQ(screen->frameText->localScale(), glm::vec3(0.0f));
}

// What the bag holds, the item touched and whether it should go in. The base is initialised first,
// so the leading string in each case is its name.
struct LoadCase : test_support::NamedCase {
  std::map<ResourceType, float> held;
  ResourceType touched;
  bool taken;
};

class BagLoad : public InventoryTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(BagLoad, MoneyDoesNotCountAgainstTheCapacityButBreadDoes) {
  const LoadCase& c = GetParam();
  for (auto& [type, amount] : c.held) player.reses[type] = amount;
  DroppedResourceComponent& item = LyingItem(c.touched, {0.5f, 0.0f, 0.0f});
  Play(1);
  EXPECT_EQ(item.catched, c.taken);
  // Refusal and cue must go together: a taken item leaves the timer at rest, and a refused one
  // starts it without asking for a save.
  EXPECT_EQ(system->bagFullTimer > 0, !c.taken) << "a refusal shows the cue";
  EXPECT_EQ(saves, c.taken ? 1 : 0);
}

// The capacity is 10. 9 wood with 50 money still leaves room for one, while 6 bread and 4 wheat
// leave none. A money item is refused by a full bag too: money is left out of the load, but the
// check for room applies to it as well.
INSTANTIATE_TEST_SUITE_P(
    Inventory, BagLoad,
    ::testing::Values(LoadCase{"RichButEmpty", {{ResourceType::money, 5000}}, ResourceType::wood, true},
                      LoadCase{"MoneyItemIntoAFullBag", {{ResourceType::wood, 10}}, ResourceType::money, false},
                      LoadCase{"NineWoodAndMoney", {{ResourceType::wood, 9}, {ResourceType::money, 50}},
                               ResourceType::wheat, true},
                      LoadCase{"FullOfBread", {{ResourceType::bread, 10}}, ResourceType::wood, false},
                      LoadCase{"BreadAndWheatFillIt", {{ResourceType::bread, 6}, {ResourceType::wheat, 4}},
                               ResourceType::wood, false}),
    test_support::CaseName());

TEST_F(InventoryTest, AHigherCapacityLevelTakesMore) {
  // 12 is above the 10 of level 0 and below the 15 of level 1, so the item goes in only if the
  // level is looked up.
  player.reses[ResourceType::wood] = 12;
  player.capacityLevel = 1;  // 15
  DroppedResourceComponent& item = LyingItem(ResourceType::wood, {0.5f, 0.0f, 0.0f});
  Play(1);
  EXPECT_TRUE(item.catched);
}

TEST_F(InventoryTest, ACapacityLevelWithoutATableRowTakesNothingAndSaysWhy) {
  // The table's rows are 0 to 3, so level 4 is the first without one. The bag is empty, which
  // leaves the missing row as the only reason to refuse.
  player.capacityLevel = 4;
  LogCapture log;
  DroppedResourceComponent& item = LyingItem(ResourceType::wood, {0.5f, 0.0f, 0.0f});
  Play(1);
  EXPECT_FALSE(item.catched);
  EXPECT_TRUE(log.Contains("capacity table has 4 rows but the bag is at level 4", LogLevel::Error));
}

TEST_F(InventoryTest, TouchingAFullBagAgainRestartsTheCue) {
  player.reses[ResourceType::wood] = 10;
  LyingItem(ResourceType::wood, {0.5f, 0.0f, 0.0f});
  Play(1);
  Play(90);  // 1.5 s of the 2 s
  game.Player->transform().SetPosition({5.0f, 0.0f, 0.0f});
  // A frame out of reach ends the first contact. Without it the move away and back would fall
  // between two frames, and there would be no second touch.
  Play(1);
  game.Player->transform().SetPosition({0.0f, 0.0f, 0.0f});
  Play(1);
  // About 3 s after the first touch but only 91 frames, or 1.52 s, after the second. The 40 frames
  // that follow bring it to 131, or 2.18 s, past the end of the restarted timer.
  Play(90);
  EXPECT_TRUE(system->bagFullShow) << "2 s from the second touch";
  Play(40);
  EXPECT_FALSE(system->bagFullShow);
}

TEST_F(InventoryTest, OnlyListedItemsArePickedUp) {
  MakeNode(ResourceType::wood, {0.5f, 0.0f, 0.0f});
  // Copied straight from the template, so it looks like a dropped item but has no entry in
  // dictTransDropped.
  DroppedResourceComponent& unlisted = engine.Instantiate(*game.dictTypeDropped.at(ResourceType::wood));
  unlisted.transform().SetPosition({-0.5f, 0.0f, 0.0f});
  Play(1);
  EXPECT_FALSE(unlisted.catched);
  EXPECT_EQ(saves, 0);
  // Things that are not listed are ignored, not refused, so no full-bag cue may start either.
  EXPECT_EQ(system->bagFullTimer <= 0, true);
}

TEST_F(InventoryTest, ThePickUpTextShowsTheItemsIconThenDriftsUpFadesAndGoes) {
  LyingItem(ResourceType::wheat, {0.5f, 0.0f, 0.0f});
  Play(1);
  ASSERT_EQ(FloatingTexts().size(), 1u);
  FloatingTextComponent& text = *FloatingTexts()[0];
  EXPECT_EQ(text.txt->text, "+1 <sprite=3>");
  const glm::vec2 start = text.rect->anchoredPosition();
  EXPECT_GE(start.x, -100.0f);
  EXPECT_LE(start.x, 99.0f);
  EXPECT_GE(start.y, 0.0f);
  EXPECT_LE(start.y, 199.0f);
  EXPECT_EQ(start, glm::round(start)) << "whole numbers";
  // The Ref turns false when the component is destroyed. The plain reference must not be used
  // after that, so the last check goes through the Ref.
  Ref<FloatingTextComponent> alive(text);
  Play(120);  // 2 s: not faded yet
  EXPECT_FLOAT_EQ(text.txt->color.w, 1.0f);
  Play(61);  // 3 s: faded and at the top
  EXPECT_FLOAT_EQ(text.txt->color.w, 0.0f);
  EXPECT_NEAR(text.rect->anchoredPosition().y, start.y + 200.0f, 1e-3f);
  EXPECT_NEAR(text.rect->anchoredPosition().x, start.x, 1e-3f);
  // 1 + 120 + 61 + 31 = 213 frames, or 3.55 s, just past the end of the text's life.
  Play(31);
  EXPECT_FALSE(alive) << "gone after 3.5 s";
}

TEST_F(InventoryTest, TheCountersShowWholeAmountsAndTheLoadAgainstTheCapacity) {
  // A capacity with a fraction shows that the label keeps it ("12.5"), while the money amount is
  // rounded to a whole number (1234.6 to 1235).
  playerConfig.capacity[1].effect = 12.5f;
  player.capacityLevel = 1;
  player.reses[ResourceType::money] = 1234.6f;
  player.reses[ResourceType::stone] = 3;
  player.reses[ResourceType::bread] = 9;
  Play(1);
  EXPECT_EQ(screen->resesTexts[0]->text, "1235");
  EXPECT_EQ(screen->resesTexts[2]->text, "3");
  // 3 stone and 9 bread make 12; the money has its own counter and stays out of the load. Once the
  // stone is gone, the same sum gives 9 of 25 at level 2.
  EXPECT_EQ(screen->inventoryCounter->text, "12/12.5");
  EXPECT_FALSE(screen->resesFrames[1]->activeSelf()) << "no wood held";
  EXPECT_TRUE(screen->resesFrames[2]->activeSelf());
  EXPECT_FALSE(screen->resesFrames[3]->activeSelf());
  EXPECT_TRUE(screen->resesFrames[4]->activeSelf());

  player.reses[ResourceType::money] = 0;
  player.capacityLevel = 2;
  player.reses[ResourceType::stone] = 0;
  Play(1);
  EXPECT_TRUE(screen->resesFrames[0]->activeSelf()) << "the money counter always shows";
  EXPECT_FALSE(screen->resesFrames[2]->activeSelf());
  EXPECT_EQ(screen->inventoryCounter->text, "9/25");
}

TEST_F(InventoryTest, LogsOfAStruckTreeFallBesideItAndAreTakenOnlyOnceTheyLie) {
  game.Player->GetComponent<SphereCollider>()->radius = 3.0f;  // every landing spot is in reach
  game.level = &engine.scene().CreateObject("Level").AddComponent<LevelComponent>();
  Init(engine.scene().CreateObject("Resources").AddComponent<ResourcesSystem>());
  MakeNode(ResourceType::wood, {1.0f, 0.0f, 0.0f}, "Tree");
  Harvester().cd = 0.5f;
  Harvester().PreStart(game.Player->toucher, game, game.Player->Anim, true);
  auto play = [&](float seconds) {
    // The cast drops any part of a frame: 1.2 s gives 72 frames, 0.4 s gives 24 and 1 s gives 60.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      engine.Tick(1.0f / 60.0f);
      Harvester().Upd(false);
      system->OnUpdate();
    }
  };
  play(1.2f);  // the second strike dropped three logs; they are still falling
  EXPECT_EQ(game.dictTransDropped.size(), 3u);
  // The logs are already listed and within reach, so only their fall can be keeping them out of
  // the bag.
  EXPECT_FLOAT_EQ(player.reses[ResourceType::wood], 0.0f);
  play(0.4f);  // those three are in the bag; the fourth strike felled the tree and drops the rest
  EXPECT_FLOAT_EQ(player.reses[ResourceType::wood], 3.0f);
  // One save for each log, even when several are taken close together.
  EXPECT_EQ(saves, 3);
  // Three again, but not the same three: the first logs left the list when taken, and the felled
  // tree added new ones.
  EXPECT_EQ(game.dictTransDropped.size(), 3u);
  play(1.0f);
  EXPECT_TRUE(game.dictTransDropped.empty());
  EXPECT_FLOAT_EQ(player.reses[ResourceType::wood], 6.0f);
}

}  // namespace
}  // namespace gathering_test

namespace gathering_test {
namespace {

// The counters' side of a pick-up: the icon's flight from the player to the bag's icon on the
// HUD, the counters that change only at its landing and bounce, and the full bag's red shake.
class CounterFlightTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    GameObject& eye = engine.Object("Camera", {0.0f, 8.0f, -8.0f});
    // From 8 up and 8 back, a pitch of 45 degrees points the camera at the origin, where the
    // player stands, so the start of a flight can be mapped to the screen.
    eye.transform().SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    eye.AddComponent<Camera>();
    screen->bagIcon = &Icon("BagIcon", {900.0f, 1700.0f, 0.0f});
    screen->moneyIcon = &Icon("MoneyIcon", {120.0f, 1700.0f, 0.0f});
    GameObject& icon = templates.CreateObject("CounterIcon");
    icon.AddComponent<RectTransform>().SetSize({76.0f, 76.0f});
    system->flyIconPrefab = &icon.AddComponent<Image>();
    flights = &engine.scene().CreateObject("CounterFlights");
    system->flyParent = &flights->transform();
  }
  RectTransform& Icon(const std::string& name, glm::vec3 centre) {
    RectTransform& rect = engine.scene().CreateObject(name).AddComponent<RectTransform>();
    rect.SetSize({76.0f, 76.0f});
    rect.transform().SetPosition(centre);
    return rect;
  }
  // Looks only below flyParent, so the icon template is not found; null means that nothing is in
  // flight.
  Image* FlyingIcon() const {
    auto icons = flights->GetComponentsInChildren<Image>();
    return icons.empty() ? nullptr : icons.front();
  }

  GameObject* flights = nullptr;
};

TEST_F(CounterFlightTest, APickedUpItemReachesTheBagsIconAndTheCountersChangeOnlyAtItsLanding) {
  player.reses[ResourceType::wood] = 2;
  Play(1);
  ASSERT_EQ(screen->resesTexts[1]->text, "2");
  LyingItem(ResourceType::wood, {0.5f, 0.0f, 0.0f});
  Play(1);
  ASSERT_FLOAT_EQ(player.reses[ResourceType::wood], 3.0f) << "the bag counts it at once, as capacity needs";

  Transform& woodCount = screen->resesTexts[1]->transform();
  Transform& load = screen->inventoryCounter->transform();
  const double taken = engine.time().time();
  Ref<Image> icon;
  double landed = -1.0;
  // The limit of 3 s ends the loop if the counter never changes; landed then stays at -1 and the
  // assertion after the loop fails.
  while (landed < 0.0 && engine.time().time() < taken + 3.0) {
    Play(1);
    // The icon does not exist while the item is still flying to the player, so it is looked for in
    // each frame until found and then kept.
    if (!icon) icon = FlyingIcon();
    if (screen->resesTexts[1]->text == "3") {
      landed = engine.time().time();
      break;
    }
    EXPECT_EQ(screen->resesTexts[1]->text, "2") << "not before the landing";
    EXPECT_EQ(screen->inventoryCounter->text, "2/10");
    EXPECT_EQ(woodCount.localScale(), glm::vec3(1.0f)) << "no bounce before the landing";
  }
  ASSERT_GT(landed, 0.0) << "the counter never changed";
  ASSERT_TRUE(icon) << "an icon flew to the counter";
  // The tolerance of 0.05 s equals three frames.
  EXPECT_NEAR(landed - taken, 1.0 + InventorySystem::kCounterFlightTime, 0.05)
      << "the item's flight to the player, then the icon's to the HUD";
  EXPECT_EQ(icon->spriteIndex, 1) << "the item's own icon";
  EXPECT_THAT(icon->transform().position(), VecNear(glm::vec3(900.0f, 1700.0f, 0.0f), 1e-3f))
      << "it lands on the bag's icon";
  EXPECT_EQ(screen->inventoryCounter->text, "3/10");

  // Both counters bounce and settle back at their size.
  float woodPeak = 0.0f, loadPeak = 0.0f;
  // The peak is sampled over 8 frames because the bounce is short and its highest frame is not
  // fixed.
  for (int i = 0; i < 8; ++i) {
    Play(1);
    woodPeak = std::max(woodPeak, woodCount.localScale().x);
    loadPeak = std::max(loadPeak, load.localScale().x);
  }
  EXPECT_GT(woodPeak, 1.1f);
  EXPECT_GT(loadPeak, 1.1f);
  Play(30);
  EXPECT_EQ(woodCount.localScale(), glm::vec3(1.0f));
  EXPECT_EQ(load.localScale(), glm::vec3(1.0f));
  EXPECT_FALSE(icon) << "the icon is gone";
}

TEST_F(CounterFlightTest, AnItemLostOnItsWayStillReachesTheCounters) {
  DroppedResourceComponent& item = LyingItem(ResourceType::wood, {0.5f, 0.0f, 0.0f});
  // 10 frames are about 0.17 s of the item's 1 s flight, so it is destroyed on its way, when the
  // bag has counted it but the counter has not.
  Play(10);
  ASSERT_TRUE(item.catched);
  EXPECT_EQ(screen->resesTexts[1]->text, "0");
  engine.DestroyImmediate(item.gameObject());
  Play(1);
  EXPECT_EQ(screen->resesTexts[1]->text, "1");
  EXPECT_EQ(FlyingIcon(), nullptr) << "nothing to fly";
}

TEST_F(CounterFlightTest, ASaleThrowsCoinsThatCountTheMoneyUpAsTheyLand) {
  player.reses[ResourceType::money] = 10;
  Play(1);
  player.reses[ResourceType::money] += 40;  // what the trader pays
  // The signal does not pay: the amount was raised just before. It holds 40 back from the counter,
  // so 50 - 40 = 10 stays on show until coins land. It is sent before the next frame, or the
  // counter would jump to 50 first.
  Signals::Get<SignalCoinsToCounter>().Dispatch(40.0f, glm::vec3(540.0f, 600.0f, 0.0f));
  std::vector<int> shown;
  for (int i = 0; i < 90; ++i) {
    Play(1);
    const int now = std::stoi(screen->resesTexts[0]->text);
    // Only changes are kept, so the list holds the starting 10 and then at most one value for each
    // landed coin.
    if (shown.empty() || shown.back() != now) shown.push_back(now);
  }
  ASSERT_GE(shown.size(), 3u) << "it counts up in steps";
  EXPECT_EQ(shown.front(), 10) << "held back until the first coin lands";
  EXPECT_EQ(shown.back(), 50);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_LE(shown.size(), static_cast<size_t>(InventorySystem::kMostCoins) + 1);
}

TEST_F(CounterFlightTest, AFullBagShakesItsCounterRedAndItSettlesBack) {
  player.reses[ResourceType::wood] = 10;
  RichTextLabel& load = *screen->inventoryCounter;
  // Colour and position are copied before the refusal, as the shake changes both on the live
  // label.
  const glm::vec4 own = load.color;
  const glm::vec3 rest = load.transform().localPosition();
  LyingItem(ResourceType::wood, {0.5f, 0.0f, 0.0f});
  Play(3);
  EXPECT_GT(load.color.x, load.color.y + 0.3f) << "red";
  EXPECT_NE(load.transform().localPosition(), rest) << "shaking";
  Play(90);
  EXPECT_EQ(load.transform().localPosition(), rest);
  EXPECT_THAT(load.color, VecNear(own, 1e-4f));
}

}  // namespace
}  // namespace gathering_test
