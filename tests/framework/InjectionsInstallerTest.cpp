// Injection by field type: the shared fields, other fields of a fitting type, last object wins.
#include <gtest/gtest.h>

#include "FrameworkScene.h"

namespace framework_test {
namespace {

using Tarvel::GameStateID;
using Tarvel::InjectionsInstaller;

// A system with fields beyond the seven shared ones.
class ExtraFields : public RecordingSystem {
 public:
  GameData* worldAgain = nullptr;  // same type as `game`, another name
  Ref<Object> anything;            // accepts every object: the last one wins
  TraderConfig* ownTrader = nullptr;
  std::vector<TraderConfig*> traders;  // a list is not a reference field

  // The base call comes first and must stay: without it the visitor would not be shown the shared
  // fields that the first test reads through the injected...() getters.
  void Fields(FieldVisitor& f) override {
    RecordingSystem::Fields(f);
    f("worldAgain", worldAgain);
    f("anything", anything);
    f("ownTrader", ownTrader);
    f("traders", traders);
  }
};

TEST(InjectionsInstaller, FillsEverySharedFieldWithTheBootstrapsObjects) {
  Tarvel::RegisterGameSystem<ExtraFields>(TypeRegistry::Instance(), "TestExtraFields");
  FrameworkScene scene;
  auto& game = scene.AddState(GameStateID::Game, "GameState");
  auto& sys = scene.AddSystem<ExtraFields>("sys", game);
  scene.Launch({GameStateID::Game});
  bool injectedBeforeInit = false;
  // The flag is read at the moment the event fires. A check after Frame() would see the player set
  // whichever of the two steps came first.
  scene.bootstrap.GameStartEvent.AddUnownedListener([&] { injectedBeforeInit = sys.injectedPlayer() != nullptr; });
  scene.Build();
  scene.Frame();

  EXPECT_TRUE(injectedBeforeInit) << "injection runs before the game-start pass";
  EXPECT_EQ(sys.injectedPlayer(), scene.playerInstaller->data);
  EXPECT_EQ(sys.injectedConfig(), &scene.config);
  EXPECT_EQ(sys.injectedGame(), scene.bootstrap.GameData());
  EXPECT_EQ(sys.injectedResources(), &scene.resources);
  EXPECT_EQ(sys.injectedPlayerConfig(), &scene.playerConfig);
  EXPECT_EQ(sys.injectedTrader(), &scene.trader);
  EXPECT_EQ(sys.injectedWorkers(), &scene.workers);
  EXPECT_EQ(sys.worldAgain, sys.injectedGame()) << "a field of type GameData under another name";
  EXPECT_EQ(sys.ownTrader, &scene.trader);
  // Successive objects overwrite `anything`, so its final value reveals the order of injection:
  // the player record comes after the config, the resources, the trader and the workers.
  EXPECT_EQ(sys.anything.get(), scene.playerInstaller->data) << "the last injected object";
  EXPECT_TRUE(sys.traders.empty());
}

TEST(InjectionsInstaller, AdditionalInjectionsComeLastAndWin) {
  Tarvel::RegisterGameSystem<ExtraFields>(TypeRegistry::Instance(), "TestExtraFields");
  // Declared before the scene and so destroyed after it, because the system keeps a plain pointer
  // to this object.
  TraderConfig special;
  FrameworkScene scene;
  // The null stands in front of `special` to show that an empty entry is passed over and does not
  // end the list.
  scene.injections.additionalInjections = {nullptr, &special};
  auto& game = scene.AddState(GameStateID::Game, "GameState");
  auto& sys = scene.AddSystem<ExtraFields>("sys", game);
  scene.Launch({GameStateID::Game});
  scene.Build();
  scene.Frame();

  EXPECT_EQ(sys.injectedTrader(), &special);
  EXPECT_EQ(sys.ownTrader, &special);
  EXPECT_EQ(sys.anything.get(), &special);
  EXPECT_EQ(sys.injectedConfig(), &scene.config);
}

TEST(InjectionsInstaller, WithNoObjectsTheFieldsStayUnset) {
  Engine engine;
  auto& sys = engine.scene().CreateObject("sys").AddComponent<System<1>>();
  InjectionsInstaller::Inject({&sys}, {});
  EXPECT_EQ(sys.injectedConfig(), nullptr);

  GameConfig config;
  PlayerData player;
  // The same system is injected a second time. Fields left null by the empty call are filled now,
  // so that first call has no lasting effect.
  InjectionsInstaller::Inject({&sys}, {&config, &player});
  EXPECT_EQ(sys.injectedConfig(), &config);
  EXPECT_EQ(sys.injectedPlayer(), &player);
  EXPECT_EQ(sys.injectedTrader(), nullptr) << "a field no object fits is left alone";
}

}  // namespace
}  // namespace framework_test
