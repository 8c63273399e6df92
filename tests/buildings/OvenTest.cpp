// OvenComponent and OvenSystem: wheat flying in one unit per tick, baking one loaf per second
// with the smoke on while the oven works, the loaves flying into the bag only once no wheat is
// left and only while the bag has room, the tray rebuilt from the save, and damaged saves or
// content gaps that end in something safe.
#include <gtest/gtest.h>

#include "support/DroppedItemTemplate.h"
#include "support/EngineFixture.h"
#include "support/TestPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "buildings/CampFireTestScene.h"
#include "buildings/OvenComponent.h"
#include "buildings/OvenSystem.h"
#include "data/PlayerConfig.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "player/StorageComponent.h"
#include "support/Matchers.h"
#include "support/PrintCase.h"
#include "util/My.h"

namespace buildings_test {
namespace {

constexpr ResourceType kWheat = ResourceType::wheat;
constexpr ResourceType kBread = ResourceType::bread;
// The authored rate that Smoke() returns while the oven works; an idle oven reads exactly 0.
constexpr float kSmokeRate = 6.0f;
// The zone's centre is at z = 2 with radius 2.5, so the origin lies 2 units from it and well
// inside, while kAway is about 20 units off.
const glm::vec3 kInZone{0.0f, 0.0f, 0.0f};
const glm::vec3 kAway{20.0f, 0.0f, 0.0f};

// Builds the level in SetUp but leaves the system out, so a test can first set stocks, a saved
// loaf count or broken content and then call Start(), whose OnInit reads them. The raw pointers
// refer to components owned by the engine's scene and are valid only while those objects live.
class OvenTest : public ::testing::Test {
 protected:
  // Declared before the engine, so they outlive every object that points at them.
  GameData game;
  PlayerData player;
  PlayerConfig playerConfig;
  TestEngine engine{OneStepPerFrame()};
  // Item templates live in a scene of their own, apart from the objects of the level.
  Scene templates{engine, /*isTemplateStore=*/true};
  SystemDriver* driver = nullptr;
  OvenComponent* oven = nullptr;
  OvenSystem* system = nullptr;
  PlayerComponent* character = nullptr;

  void SetUp() override {
    RegisterGameTypes();
    // The first number of each row is what the bag holds at that capacity level: 10 at level 0, 15
    // at level 1. The bag cases below are worked out from these two.
    playerConfig.capacity = {{10, 0}, {15, 15}, {25, 45}, {40, 100}};
    for (ResourceType t : {ResourceType::money, ResourceType::wood, ResourceType::stone, kWheat, kBread})
      player.reses[t] = 0;
    driver = &engine.scene().CreateObject("Bootstrap").AddComponent<SystemDriver>();
    ItemTemplate(kWheat);
    ItemTemplate(kBread);
    Oven();
    Player(kAway);
  }

  // The oven as its template builds it: the feeding zone on the root, the tray a little above
  // the ground beside it, the chimney smoke with its authored rate.
  void Oven() {
    GameObject& root = engine.scene().CreateObject("Oven");
    root.transform().SetPosition({0.0f, 0.0f, 2.0f});
    auto& zone = root.AddComponent<SphereCollider>();
    zone.isTrigger = true;
    zone.radius = 2.5f;
    oven = &root.AddComponent<OvenComponent>();
    GameObject& tray = engine.scene().CreateObject("Tray", &root.transform());
    tray.transform().SetLocalPosition({-1.5f, 0.6f, 0.0f});
    oven->breadsPoint = &tray.transform();
    GameObject& smoke = engine.scene().CreateObject("Smoke", &root.transform());
    oven->smoke = &smoke.AddComponent<ParticleEffect>();
    oven->smoke->emissionRate = kSmokeRate;
  }

  // The player: a reach sphere with its relay.
  void Player(glm::vec3 at) { character = &test_support::ReachingPlayer(engine.scene(), game, at); }

  // The system, injected and started as the game state starts it.
  OvenSystem& Start() {
    // The order matters: OnInit reads the injected game, save and config, and the system joins the
    // driver's list only once it is initialised.
    system = &engine.scene().CreateObject("OvenSystem").AddComponent<OvenSystem>();
    Tarvel::InjectionsInstaller::Inject({system}, {&game, &player, &playerConfig});
    system->OnInit();
    driver->systems.push_back(system);
    return *system;
  }

  // Only moves the player; a frame has to run before the system's touched flag can follow.
  void StepIn() { character->transform().SetPosition(kInZone); }
  void StepOut() { character->transform().SetPosition(kAway); }
  float Stock(ResourceType type) { return player.reses[type]; }
  // Dereferences breadsPoint, so it must not be called after a test has reset that reference or
  // destroyed the oven. The same holds for Smoke() and the smoke reference.
  Transform& Tray() { return *oven->breadsPoint; }
  float Smoke() { return oven->smoke->emissionRate; }

  void Frames(int n = 1) { engine.Frames(n, kDt); }
  void Seconds(double s) { engine.Seconds(s, kDt); }
  // Frames until `done` holds (at most `limit` seconds); false if it never did.
  template <class Done>
  bool Until(Done done, double limit = 20.0) {
    return engine.Until(done, limit, kDt);
  }
  double Now() { return engine.time().time(); }

 private:
  void ItemTemplate(ResourceType type) { test_support::DroppedItemTemplate(templates, game, type); }
};

// Follows one batch through both clocks. Five units leave a tenth of a second apart, so all are
// gone about 0.4 s after the first, yet the loaves come at about 1, 2, 3, 4 and 5 s, because the
// oven bakes them one after another however close together the wheat lands.
TEST_F(OvenTest, FiveWheatBakeFiveLoavesOnePerSecondWhileTheChimneySmokes) {
  player.reses[kWheat] = 5;
  Start();
  Frames();
  EXPECT_EQ(Smoke(), 0.0f) << "idle until wheat is sent";
  // The system keeps the authored rate for itself, since the effect's own rate is 0 while idle and
  // could not be restored from there.
  EXPECT_FLOAT_EQ(system->startemission, kSmokeRate);

  StepIn();
  Frames();
  ASSERT_TRUE(system->touched);
  EXPECT_EQ(Stock(kWheat), 4.0f) << "the first unit leaves at once";
  EXPECT_EQ(Smoke(), kSmokeRate) << "the smoke starts when the first wheat leaves the player";
  EXPECT_EQ(engine.System<Audio>().played().back(), SoundEffect::Payment);
  const double firstSent = Now();
  double lastSent = firstSent;
  // The time limit ends the loop if the wheat stops leaving; the assertion after it then reports
  // the failure.
  while (Stock(kWheat) > 0.0f && Now() < 1.0) {
    const float before = Stock(kWheat);
    Frames();
    if (Stock(kWheat) == before) continue;
    EXPECT_EQ(Stock(kWheat), before - 1.0f);
    // A tick ends on the first frame past its tenth of a second.
    EXPECT_GE(Now() - lastSent, 0.1 - 1e-6);
    // The upper bound allows one extra frame, because a transfer can only happen on a frame
    // boundary; 1e-6 absorbs rounding in the clock.
    EXPECT_LE(Now() - lastSent, 0.1 + kDt + 1e-6);
    lastSent = Now();
  }
  ASSERT_EQ(Stock(kWheat), 0.0f);
  StepOut();  // so the loaves stay on the tray to be counted
  Frames();
  EXPECT_FALSE(system->touched);

  std::vector<double> baked;
  std::vector<float> smokeWhileWorking;
  // The fifth loaf is due at about 5 s, so 8 s also leaves time for a sixth to show up wrongly and
  // for the smoke to stop.
  while (Now() < firstSent + 8.0) {
    const int32_t before = player.ovenBread;
    Frames();
    if (player.ovenBread > before) baked.push_back(Now() - firstSent);
    // Sampling ends with the fifth loaf, because the smoke is due to stop a second later and those
    // zeros would be counted as gaps.
    if (baked.size() < 5) smokeWhileWorking.push_back(Smoke());
  }
  ASSERT_EQ(baked.size(), 5u) << "one loaf per wheat";
  EXPECT_NEAR(baked[0], 1.0, 2 * kDt) << "the first loaf as soon as the first wheat has landed";
  for (size_t i = 1; i < baked.size(); ++i) EXPECT_NEAR(baked[i] - baked[i - 1], 1.0, 2 * kDt) << "loaf " << i;
  EXPECT_EQ(system->wheatCount, 0);
  EXPECT_EQ(player.ovenBread, 5);
  EXPECT_EQ(oven->reses.size(), 5u);
  EXPECT_EQ(Smoke(), 0.0f);

  // While the oven worked the smoke stayed on, but for the frame or so between the first
  // wheat's work timer running out and its landing.
  const auto off = std::count(smokeWhileWorking.begin(), smokeWhileWorking.end(), 0.0f);
  EXPECT_LE(off, 2) << "the smoke keeps going while loaves are baked";
}

// With two units the loaves are ready at about 1 and 2 s after the first is sent, so the smoke
// should end at about 3 s.
TEST_F(OvenTest, TheSmokeStopsOneSecondAfterTheLastLoaf) {
  player.reses[kWheat] = 2;
  Start();
  StepIn();
  ASSERT_TRUE(Until([&] { return Stock(kWheat) == 0.0f; }, 1.0));
  StepOut();
  ASSERT_TRUE(Until([&] { return player.ovenBread == 2; }, 5.0));
  const double lastLoaf = Now();
  ASSERT_TRUE(Until([&] { return Smoke() == 0.0f; }, 3.0));
  EXPECT_NEAR(Now() - lastLoaf, 1.0, 2 * kDt);
}

TEST_F(OvenTest, BakedLoavesLieInLayersOfTwoByTwoAndTakeNoContacts) {
  player.reses[kWheat] = 6;
  Start();
  StepIn();
  ASSERT_TRUE(Until([&] { return Stock(kWheat) == 0.0f; }, 1.0));
  StepOut();
  ASSERT_TRUE(Until([&] { return player.ovenBread == 6; }, 10.0));
  ASSERT_EQ(oven->reses.size(), 6u);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    DroppedResourceComponent& loaf = *oven->reses[static_cast<size_t>(k)];
    EXPECT_EQ(loaf.type, kBread);
    EXPECT_EQ(loaf.transform().parent(), &Tray());
    // Slots 0 to 3 fill the bottom layer and 4 and 5 begin the next, 0.3 higher. The position is
    // relative to the tray.
    EXPECT_THAT(loaf.transform().localPosition(), VecNear(My::RowColumn(k, 2, 2, glm::vec3(0.3f))));
    EXPECT_FALSE(loaf.collider->enabled());
    EXPECT_EQ(game.dictTransDropped.Find(&loaf.transform()), nullptr) << "not an item to pick up";
  }
  // Slot 5 written out by hand, so the layout is not checked against My::RowColumn alone: one full
  // layer of four below, then the second place along x.
  EXPECT_THAT(oven->reses[5]->transform().localPosition(), VecNear(glm::vec3(0.3f, 0.3f, 0.0f)));
}

TEST_F(OvenTest, CarriedWheatAllGoesInBeforeAnyLoafIsCollected) {
  player.ovenBread = 3;
  player.reses[kWheat] = 4;
  Start();
  StepIn();
  struct Tick {
    float wheat, bread;
  };
  std::vector<Tick> ticks;
  float lastWheat = Stock(kWheat), lastBread = Stock(kBread);
  while (ticks.size() < 7 && Now() < 2.0) {
    Frames();
    if (Stock(kWheat) != lastWheat || Stock(kBread) != lastBread) {
      lastWheat = Stock(kWheat), lastBread = Stock(kBread);
      ticks.push_back({lastWheat, lastBread});
    }
  }
  ASSERT_EQ(ticks.size(), 7u);
  const std::vector<Tick> expected = {{3, 0}, {2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}, {0, 3}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ticks[i].wheat, expected[i].wheat);
    EXPECT_EQ(ticks[i].bread, expected[i].bread);
  }
  EXPECT_EQ(player.ovenBread, 0);
  EXPECT_EQ(engine.System<Audio>().played().back(), SoundEffect::PickUp);

  // Three saved and four baked make 7. The player is still in the zone, so each new loaf is taken
  // soon after it is baked and the tray ends empty.
  ASSERT_TRUE(Until([&] { return Stock(kBread) == 7.0f; }, 6.0)) << "the four new loaves follow as they are baked";
  EXPECT_EQ(player.ovenBread, 0);
  EXPECT_TRUE(oven->reses.empty());
}

TEST_F(OvenTest, ATakenLoafIsTheTopOneAndFliesIntoTheBag) {
  player.ovenBread = 5;
  Start();
  // Taken before the transfer, because the system removes the loaf from reses as it sends it off.
  DroppedResourceComponent* top = oven->reses.back().get();
  StepIn();
  Frames();
  EXPECT_EQ(Stock(kBread), 1.0f) << "counted in the bag at once";
  EXPECT_EQ(player.ovenBread, 4);
  ASSERT_EQ(oven->reses.size(), 4u);
  EXPECT_TRUE(top->catched);
  EXPECT_EQ(top->transform().parent(), nullptr) << "off the tray, on its way to the player";
  // The raw pointer would dangle once the loaf is destroyed; the Ref turns false instead, so it is
  // made while the loaf still exists.
  Ref<DroppedResourceComponent> flying(*top);
  Seconds(1.1);
  EXPECT_FALSE(flying) << "gone once it reached the player";
}

struct BagCase : test_support::NamedCase {
  float money, wood;
  int32_t capacityLevel;
  int taken;  // of 5 loaves on the tray
};

// Each case starts with five loaves and no wheat, so the room left in the bag alone decides how
// many are taken.
class OvenBagTest : public OvenTest, public ::testing::WithParamInterface<BagCase> {};

TEST_P(OvenBagTest, LoavesComeOnlyWhileTheBagHasRoom) {
  const BagCase& c = GetParam();
  player.ovenBread = 5;
  player.reses[ResourceType::money] = c.money;
  player.reses[ResourceType::wood] = c.wood;
  player.capacityLevel = c.capacityLevel;
  Start();
  StepIn();
  // Five transfers need about half a second and a flight about one more, so by now the taken
  // loaves have also landed.
  Seconds(2.0);
  EXPECT_EQ(Stock(kBread), static_cast<float>(c.taken));
  EXPECT_EQ(player.ovenBread, 5 - c.taken) << "the rest stay on the tray";
  EXPECT_EQ(oven->reses.size(), static_cast<size_t>(5 - c.taken));
  EXPECT_EQ(Tray().childCount(), 5 - c.taken) << "the taken ones have flown off";
}

// The expected number is the capacity less what is carried, money left out, and at most 5: 10 - 8
// = 2 with 500 money, 15 - 12 = 3 at level 1, and 5 for an empty bag with room for 10.
INSTANTIATE_TEST_SUITE_P(
    Oven, OvenBagTest,
    ::testing::Values(BagCase{"NineOfTenTakesOne", 0, 9, 0, 1}, BagCase{"AFullBagTakesNone", 0, 10, 0, 0},
                      BagCase{"MoneyDoesNotCount", 500, 8, 0, 2}, BagCase{"AnEmptyBagTakesAll", 0, 0, 0, 5},
                      BagCase{"ALargerBagTakesMore", 0, 12, 1, 3}),
    test_support::CaseName());

TEST_F(OvenTest, ALoafBakedAfterOneWasTakenTakesTheFreedTopSlot) {
  player.ovenBread = 5;
  player.reses[ResourceType::wood] = 9;
  Start();
  StepIn();
  Seconds(0.5);
  ASSERT_EQ(player.ovenBread, 4) << "one taken, then the bag is full";
  player.reses[kWheat] = 1;  // over the limit: wheat goes in whatever the bag holds
  ASSERT_TRUE(Until([&] { return player.ovenBread == 5; }, 3.0));
  ASSERT_EQ(oven->reses.size(), 5u);
  // Slot 4 is the one just emptied. A place taken from the number of loaves ever laid down would
  // give slot 5 instead.
  EXPECT_THAT(oven->reses.back()->transform().localPosition(), VecNear(My::RowColumn(4, 2, 2, glm::vec3(0.3f))));
}

TEST_F(OvenTest, LeavingTheZoneStopsBothTransfersButNotTheBaking) {
  player.reses[kWheat] = 5;
  Start();
  StepIn();
  ASSERT_TRUE(Until([&] { return Stock(kWheat) == 3.0f; }, 1.0));
  StepOut();
  // Long enough for the two units to land, bake at about 1 and 2 s, and for the smoke to stop a
  // second after the last loaf.
  Seconds(4.0);
  EXPECT_EQ(Stock(kWheat), 3.0f);
  EXPECT_EQ(player.ovenBread, 2) << "both delivered units were baked";
  EXPECT_EQ(Stock(kBread), 0.0f);
  EXPECT_EQ(Smoke(), 0.0f);
}

TEST_F(OvenTest, AnotherObjectInTheReachIsNotTheOven) {
  GameObject& other = engine.scene().CreateObject("Crate");
  auto& box = other.AddComponent<BoxCollider>();
  box.isTrigger = true;
  // The crate stands exactly where the player waits, so there is a trigger in reach throughout,
  // and touched must depend on which object it is.
  other.transform().SetPosition({20.0f, 0.0f, 0.0f});
  player.reses[kWheat] = 3;
  Start();
  Seconds(0.5);
  EXPECT_FALSE(system->touched);
  EXPECT_EQ(Stock(kWheat), 3.0f);
}

TEST_F(OvenTest, SixSavedLoavesComeBackInTwoLayers) {
  game.storage = &engine.scene().CreateObject("Storage").AddComponent<StorageComponent>();
  // Turning the tray separates the two ways of placing a loaf: offsets applied in the tray's own
  // space would be swung round by 30 degrees, those applied in world space are not.
  Tray().SetRotation(EulerDegrees(0.0f, 30.0f, 0.0f));
  player.ovenBread = 6;
  Start();
  ASSERT_EQ(oven->reses.size(), 6u);
  const glm::vec3 origin = Tray().position();
  int low = 0, high = 0;
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    DroppedResourceComponent& loaf = *oven->reses[static_cast<size_t>(k)];
    EXPECT_EQ(loaf.transform().parent(), &Tray());
    EXPECT_THAT(loaf.transform().position(), VecNear(origin + My::RowColumn(k, 2, 2, game.storage->offset)))
        << "laid out in world space with the storage's spacing";
    EXPECT_NEAR(glm::angle(loaf.transform().rotation()), 0.0f, 1e-4f) << "unrotated, whatever the tray's turn";
    EXPECT_FALSE(loaf.collider->enabled());
    const float y = loaf.transform().position().y - origin.y;
    if (std::abs(y) < 1e-5f) ++low;
    else if (std::abs(y - 0.3f) < 1e-5f) ++high;
  }
  EXPECT_EQ(low, 4);
  EXPECT_EQ(high, 2);
  EXPECT_EQ(player.ovenBread, 6) << "rebuilding changes nothing saved";
  EXPECT_EQ(system->wheatCount, 0) << "wheat not yet baked is not saved";
}

// Initialises the same system twice, first with a count below zero and then with one above the
// display limit. The inner block ends the first log capture before the second begins.
TEST_F(OvenTest, ADamagedCountEndsInSomethingSafe) {
  {
    LogCapture log;
    player.ovenBread = -4;
    Start();
    EXPECT_TRUE(log.Contains("a count below 0 is read as none", LogLevel::Error));
    EXPECT_EQ(player.ovenBread, 0);
    EXPECT_TRUE(oven->reses.empty());
  }
  // A count above what is shown: the top of it comes as bread without a loaf to fly.
  player.ovenBread = OvenSystem::kMaxLoavesShown + 3;
  LogCapture log;
  system->OnInit();
  EXPECT_TRUE(log.Contains("only 400 are shown, all can be taken", LogLevel::Warning));
  EXPECT_EQ(oven->reses.size(), static_cast<size_t>(OvenSystem::kMaxLoavesShown));
  // Raises the level 0 capacity so the bag never fills. At a tenth of a second each, 403 loaves
  // take at least 40 s, hence the limit of 60.
  playerConfig.capacity[0].effect = 10000;
  StepIn();
  ASSERT_TRUE(Until([&] { return player.ovenBread == 0; }, 60.0));
  EXPECT_EQ(Stock(kBread), static_cast<float>(OvenSystem::kMaxLoavesShown + 3));
  EXPECT_TRUE(oven->reses.empty());
}

// The references and templates are removed before Start, so OnInit meets the gaps and reports each
// of them. The counts must still move: one unit of wheat goes in, and 2 + 1 loaves reach the bag.
TEST_F(OvenTest, MissingContentIsReportedAndTheBreadStillCounts) {
  game.dictTypeDropped.erase(kBread);
  game.dictTypeDropped.erase(kWheat);
  oven->smoke.reset();
  oven->breadsPoint.reset();
  player.ovenBread = 2;
  player.reses[kWheat] = 1;
  LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains("no template of type wheat", LogLevel::Error));
  EXPECT_TRUE(log.Contains("no template of type bread", LogLevel::Error));
  EXPECT_TRUE(log.Contains("smoke is not set", LogLevel::Error));
  EXPECT_TRUE(log.Contains("breadsPoint (the tray) is not set", LogLevel::Error));
  EXPECT_TRUE(oven->reses.empty());
  StepIn();
  Seconds(3.0);
  EXPECT_EQ(Stock(kWheat), 0.0f);
  EXPECT_EQ(Stock(kBread), 3.0f) << "two saved and one baked, though none was shown";
  EXPECT_EQ(player.ovenBread, 0);
}

TEST_F(OvenTest, ALevelWithoutAnOvenIsReported) {
  // From here on oven points at a destroyed object, so the test reads only the log and the
  // player's stock.
  engine.DestroyImmediate(oven->gameObject());
  player.reses[kWheat] = 2;
  LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains("the level has no OvenComponent", LogLevel::Error));
  StepIn();
  Seconds(1.0);
  EXPECT_EQ(Stock(kWheat), 2.0f);
}

}  // namespace
}  // namespace buildings_test
