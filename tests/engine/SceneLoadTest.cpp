// Loading a scene by index: what goes, what stays.
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

struct SignalPing : Signal<int> {};

class Keeper : public Component {
 public:
  int pings = 0;
  void Awake() override {
    Signals::Get<SignalPing>().AddListener(*this, [this](int n) { pings += n; });
  }
};

TEST(SceneLoad, ReloadKeepsDontDestroyOnLoadObjectsAndTheSignalBus) {
  int loads = 0;
  EngineSettings settings;
  // Runs once for LoadSceneNow(0) and once for the queued LoadScene(1), hence two loads. The index
  // in the object's name tells which scene is present.
  settings.sceneLoader = [&](Engine& e, int index) {
    ++loads;
    e.scene().CreateObject("Scene" + std::to_string(index));
  };
  Engine engine(settings);
  engine.LoadSceneNow(0);
  GameObject& kept = engine.scene().CreateObject("Kept");
  auto& keeper = kept.AddComponent<Keeper>();
  engine.DontDestroyOnLoad(kept);
  // The Ref turns false once its object is destroyed, so it can be tested after the load, when a
  // plain pointer would dangle.
  Ref<GameObject> scene0(engine.scene().Find("Scene0"));

  engine.Tick(0.1f);
  engine.LoadScene(1);
  EXPECT_TRUE(scene0) << "the load happens at the end of the frame";
  engine.Tick(0.1f);

  EXPECT_FALSE(scene0);
  EXPECT_NE(engine.scene().Find("Scene1"), nullptr);
  EXPECT_EQ(engine.scene().Find("Kept"), &kept);
  EXPECT_EQ(engine.sceneIndex(), 1);
  EXPECT_EQ(loads, 2);
  Signals::Get<SignalPing>().Dispatch(2);
  EXPECT_EQ(keeper.pings, 2) << "listeners survive a scene load";
  // The load came at the end of the last Tick and no frame has run since, so the level time is
  // still zero.
  EXPECT_NEAR(engine.time().timeSinceLevelLoad(), 0.0, 1e-9);
}

}  // namespace
