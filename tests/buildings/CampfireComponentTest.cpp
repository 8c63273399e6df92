// CampfireComponent and PosChecker: the growth of the ring and the warm volume when a fire is
// built and when a saved level is restored, the camera call, the published thaw circle, and the
// warming of what the growing volume reaches (at once while the scene restores, after the
// growth later on, counted from the scene's load).
#include <gtest/gtest.h>

#include "buildings/CampFireTestScene.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/RecordingAnalytics.h"
#include "buildings/TraderComponent.h"
#include "engine/graphics/ShaderGlobals.h"
#include "player/ResourceComponent.h"
#include "world/SignalShowObject.h"

namespace buildings_test {
namespace {

// Checks how a campfire's level turns into warmth. A row's radius r scales a sphere of radius 0.5,
// so the fire reaches r / 2; traders and resource nodes are placed inside or outside that reach
// and their `hot` flags are read after simulated time. The fixture raises levels through the
// payment system and records camera signals, while RestartScene owns its engine and rebuilds its
// objects in a scene loader. Both get their traders from this function, which registers the body's
// transform as the key to the trader.
TraderComponent& MakeTrader(Engine& engine, GameData& game, glm::vec3 at) {
  GameObject& g = engine.scene().CreateObject("Trader");
  g.transform().SetPosition(at);
  g.AddComponent<SphereCollider>().radius = 1.5f;
  auto& trader = g.AddComponent<TraderComponent>();
  GameObject& body = engine.scene().CreateObject("Body", &g.transform());
  body.AddComponent<BoxCollider>();
  game.dictTransTrader.Add(body.transform(), trader);
  return trader;
}

class CampfireComponentTest : public CampFireScene {
 protected:
  struct Shown {
    Transform* target;
    float value;
  };
  std::vector<Shown> shown;

  void SetUp() override {
    CampFireScene::SetUp();
    Signals::Get<SignalShowObject>().AddUnownedListener([this](Transform* t, float v) { shown.push_back({t, v}); });
  }
  // The listener captures `this` and the signals are global, so it has to be gone before the
  // fixture is destroyed.
  void TearDown() override { Signals::ClearAll(); }

  // Slot 1 belongs to the campfire with config number 0, since the number plus one names the slot.
  float Radius1() { return engine.System<ShaderGlobals>().GetFloat("_Radius1"); }

  // A trader the warm volume can reach: its use zone is off while it is dormant, so the map is
  // keyed by a body that stays on.
  TraderComponent& Trader(glm::vec3 at) { return MakeTrader(engine, game, at); }
  ResourceComponent& Node(glm::vec3 at) {
    GameObject& g = engine.scene().CreateObject("Tree");
    g.transform().SetPosition(at);
    auto& collider = g.AddComponent<CapsuleCollider>();
    collider.isTrigger = true;
    collider.radius = 0.3f;
    auto& node = g.AddComponent<ResourceComponent>();
    node.collider = &collider;
    node.PreStart(3, 5, 10, 20);
    game.dictTransRes.Add(g.transform(), node);
    return node;
  }
};

// Level 1 has size 10 and so reaches 5: the node at 3.5 is warmed and the one at 7 stays cold.
TEST_F(CampfireComponentTest, AFireBuiltFromLevelZeroGrowsItsWarmthInTwoSecondsAndCallsTheCamera) {
  CampfireComponent& fire = Campfire(Config(0, {Row(10, 2), Row(14, 1), Row(18, 1), Row(22, 1)}), 0);
  ResourceComponent& near = Node({3.5f, 0, 0});
  ResourceComponent& far = Node({7.0f, 0, 0});
  EXPECT_EQ(fire.collider->transform().localScale(), glm::vec3(0.0f)) << "nothing is inside a fire not yet built";
  EXPECT_FALSE(fire.smoke->activeSelf());
  player.reses[ResourceType::wood] = 2;
  Player(glm::vec3(0.0f));
  System();
  ASSERT_TRUE(Until([&] { return fire.data->level == 1; }));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].target, &fire.transform());
  EXPECT_FLOAT_EQ(shown[0].value, 2.0f) << "min(2.5, radius / 5)";
  EXPECT_TRUE(fire.smoke->activeSelf());
  EXPECT_TRUE(fire.fireEffect->isPlaying());
  const auto* sent = engine.System<Analytics>().Find<RecordingAnalytics>();
  ASSERT_NE(sent, nullptr);
  ASSERT_EQ(sent->names(), std::vector<std::string>{"upgrade_fire"});
  EXPECT_EQ(sent->events()[0].data, (AnalyticsData{{"number", "0"}, {"level", "1"}}));

  Seconds(1.0);
  const float half = fire.collider->transform().localScale().x;
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 10.0f);
  EXPECT_NEAR(fire.cylinder->localScale().x, half * 0.5f, 1e-4f) << "the ring shows the radius being applied";
  EXPECT_FLOAT_EQ(fire.cylinder->localScale().y, 1.0f);
  // This makes 2.05 s since the level-up, just past the growth. The ring is still visible then,
  // and its hiding is checked at 3.15 s.
  Seconds(1.05);
  EXPECT_EQ(fire.collider->transform().localScale(), glm::vec3(10.0f));
  EXPECT_FLOAT_EQ(fire.cylinder->localScale().x, 5.0f);
  EXPECT_FLOAT_EQ(Radius1(), 5.0f) << "the snow thaws inside half the configured size";
  EXPECT_TRUE(near.hot) << "the growing volume reached it";
  EXPECT_FALSE(far.hot);
  Seconds(1.1);
  EXPECT_FLOAT_EQ(fire.cylinder->localScale().y, 0.0f) << "the ring hides once the growth is over";
}

// A fire at level n takes its size from row n - 1, so level 2 restores 16 and reaches 8, past the
// trader at 6. The size still starts from 0, and the trader is warmed on the way, before the
// growth ends.
TEST_F(CampfireComponentTest, ASavedLevelTwoGrowsBackOverTwoSecondsAndWarmsATraderAtOnce) {
  TraderComponent& trader = Trader({6.0f, 0, 0});
  Frames();  // the stand closes at its first frame
  CampfireComponent& fire = Campfire(Config(0, {Row(8, 1), Row(16, 1), Row(20, 1), Row(24, 1)}), 2);
  EXPECT_FLOAT_EQ(fire.radius, 0.0f);
  EXPECT_TRUE(fire.smoke->activeSelf());
  Seconds(1.0);
  EXPECT_GT(fire.radius, 0.0f);
  EXPECT_LT(fire.radius, 16.0f);
  EXPECT_TRUE(trader.hot) << "reached while the scene restores: warmed without waiting for a level-up";
  Seconds(1.05);
  EXPECT_FLOAT_EQ(fire.radius, 16.0f);
  EXPECT_EQ(fire.collider->transform().localScale(), glm::vec3(16.0f));
  EXPECT_FLOAT_EQ(Radius1(), 8.0f);
  EXPECT_TRUE(shown.empty()) << "restoring calls no camera";
}

// Size 4 reaches 2 and misses the trader at 6; size 16 reaches 8. The player and the system join
// only after six seconds, so the level-up cannot fall into the restoring phase, where a reached
// trader is warmed at once.
TEST_F(CampfireComponentTest, LaterATraderReachedIsWarmedOnlyWhenTheGrowthIsOver) {
  CampfireComponent& fire = Campfire(Config(0, {Row(4, 1), Row(16, 1), Row(20, 1), Row(24, 1)}), 1);
  TraderComponent& trader = Trader({6.0f, 0, 0});
  player.reses[ResourceType::wood] = 1;
  Seconds(6.0);  // past the restoring phase
  EXPECT_FALSE(trader.hot);
  Player(glm::vec3(0.0f));
  System();
  ASSERT_TRUE(Until([&] { return fire.data->level == 2; }));
  int calls = 0;
  fire.upgrade.AddUnownedListener([&] { ++calls; });
  // Being reached only stores the trader in traderHouse; `hot` follows when the growth ends.
  ASSERT_TRUE(Until([&] { return fire.traderHouse.get() == &trader; }, 2.0)) << "reached while growing";
  EXPECT_FALSE(trader.hot);
  Seconds(0.5);
  EXPECT_FALSE(trader.hot);
  ASSERT_TRUE(Until([&] { return trader.hot; }, 1.0));
  EXPECT_EQ(calls, 1) << "the upgrade callbacks ran with it";
}

// Every game object of a fresh scene, built by the scene loader: a campfire at level 1 whose
// next level reaches a trader. The first load happens at once, the restart ten seconds later.
struct RestartScene {
  GameData game;
  PlayerData player;
  CampFireConfig config;
  CampfireComponent* fire = nullptr;
  TraderComponent* trader = nullptr;
  // Must stay the last member: members are destroyed in reverse order, so the engine and its scene
  // go before the records and config that the components point to.
  Engine engine{Settings(this)};

  // The loader keeps the raw `self` pointer, so the struct must not be copied or moved once built.
  static EngineSettings Settings(RestartScene* self) {
    EngineSettings s;
    s.oneFixedStepPerFrame = true;
    s.sceneLoader = [self](Engine& e, int) { self->Build(e); };
    return s;
  }
  void Build(Engine& e) {
    // The maps outlive a scene, so entries of the previous load are dropped before new ones are
    // added.
    game.dictTransTrader.Clear();
    game.dictColliderCampfire.Clear();
    trader = &MakeTrader(e, game, {5.0f, 0, 0});
    GameObject& root = e.scene().CreateObject("CampFire");
    fire = &root.AddComponent<CampfireComponent>();
    GameObject& warm = e.scene().CreateObject("Warm", &root.transform());
    auto& volume = warm.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 0.5f;
    fire->collider = &warm.AddComponent<TriggerListenerComponent>();
    fire->config = &config;
    // Set before PreStart, which begins the restoring growth from the saved level.
    fire->data->level = 1;
    fire->PreStart(game);
  }
};

// Size 12 reaches 6 and covers the trader at 5. After 400 ticks of 0.025 s, or ten seconds, the
// scene loads again and gets 80 ticks, or two seconds. If the restoring phase were counted from
// the run's start, the second load would lie past it, and the trader would wait in traderHouse for
// a level-up that never comes.
TEST(CampfireRestart, ARestartInPlayRestoresLikeAFreshStart) {
  RegisterGameTypes();
  RestartScene s;
  // Filled before LoadScene, because Build runs inside it and the growth needs the rows.
  s.config.levels = {Row(12, 1), Row(14, 1), Row(16, 1), Row(18, 1)};
  s.engine.LoadScene(0);
  for (int i = 0; i < 400; ++i) s.engine.Tick(kDt);  // ten seconds of play
  ASSERT_TRUE(s.trader->hot);
  s.engine.LoadScene(0);
  for (int i = 0; i < 80; ++i) s.engine.Tick(kDt);  // two seconds of the new scene
  // Build has overwritten the pointers, so this is the new scene's trader.
  ASSERT_NE(s.trader, nullptr);
  EXPECT_TRUE(s.trader->hot) << "the five seconds count from the scene's load, not from the run's start";
  EXPECT_FALSE(s.fire->traderHouse);
}

// Set writes to the slot of the index it is given, so 0 goes to _Radius1. ReSet takes the number
// from the config first, so 2 goes to the third slot and the first keeps its 7.5.
TEST(PosChecker, PublishesItsCampfireUnderTheNumberPlusOne) {
  RegisterGameTypes();
  Engine engine;
  CampFireConfig config;
  config.number = 2;
  GameObject& g = engine.scene().CreateObject("CampFire");
  g.transform().SetPosition({4, 0, -3});
  auto& fire = g.AddComponent<CampfireComponent>();
  fire.config = &config;
  auto& checker = g.AddComponent<PosChecker>();
  checker.Set(7.5f, 0);
  ShaderGlobals& globals = engine.System<ShaderGlobals>();
  EXPECT_EQ(globals.GetVector("_ObjPos1"), glm::vec4(4, 0, -3, 0));
  EXPECT_FLOAT_EQ(globals.GetFloat("_Radius1"), 7.5f);
  checker.ReSet();
  EXPECT_EQ(checker.number, 2) << "taken from the campfire's config";
  EXPECT_FLOAT_EQ(globals.GetFloat("_Radius3"), 0.0f);
  EXPECT_TRUE(globals.Has("_ObjPos3"));
  EXPECT_FLOAT_EQ(globals.GetFloat("_Radius1"), 7.5f) << "another slot is left alone";
}

}  // namespace
}  // namespace buildings_test
