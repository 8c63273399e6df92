// Scene singletons: the newest instance wins; a surviving singleton keeps its first instance.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/DontDestroySingleton.h"
#include "framework/Singleton.h"

namespace framework_test {
namespace {

// Two opposite answers to a second instance of one class are checked here. With Singleton the
// newcomer destroys the older instance and logs an error; with DontDestroySingleton the first
// instance stays across scene loads and a later copy goes without a log line. Each test builds its
// own Engine, adds components through its scene and reads the winner from the static Instance().
class Director : public Tarvel::Singleton<Director> {};
class Tracker : public Tarvel::DontDestroySingleton<Tracker> {};

TEST(Singleton, TheNewestInstanceDestroysTheOthersWithAnError) {
  Engine engine;
  GameObject& first = engine.scene().CreateObject("First");
  auto& older = first.AddComponent<Director>();
  EXPECT_EQ(Director::Instance(), &older);
  GameObject& second = engine.scene().CreateObject("Second");
  // The plain reference to First dangles once the next Director awakes, so its end is checked
  // through this handle, which tests false after destruction.
  Ref<GameObject> firstRef(first);

  LogCapture log;
  auto& newer = second.AddComponent<Director>();  // its Awake runs here
  EXPECT_TRUE(
      log.Contains("Found duplicate Singleton in scene hierarchy. Type of: Director and GO name: First!",
                   LogLevel::Error));
  EXPECT_FALSE(firstRef) << "the older object is destroyed at once";
  EXPECT_EQ(Director::Instance(), &newer);
  EXPECT_EQ(engine.scene().FindObjectsOfType<Director>().size(), 1u);
}

TEST(Singleton, InstanceReadsNullAfterQuitOrDestruction) {
  Engine engine;
  auto& director = engine.scene().CreateObject("D").AddComponent<Director>();
  engine.Quit();
  EXPECT_EQ(Director::Instance(), nullptr);

  LogCapture log;
  // Quit has emptied Instance() while the component stays in the scene, so the Director on E
  // cannot learn of this one from the static pointer.
  Ref<Director> old(director);
  auto& again = engine.scene().CreateObject("E").AddComponent<Director>();
  EXPECT_EQ(Director::Instance(), &again);
  EXPECT_FALSE(old) << "the scene still held the old instance, which the new one removes";
  EXPECT_TRUE(log.Contains("GO name: D!", LogLevel::Error));
  engine.DestroyImmediate(again.gameObject());
  EXPECT_EQ(Director::Instance(), nullptr);
}

TEST(DontDestroySingleton, SurvivesSceneLoadsAndALaterCopyRemovesItselfSilently) {
  EngineSettings settings;
  // The index is ignored, so loads 0 and 1 build the same content and the second brings a
  // duplicate Tracker.
  settings.sceneLoader = [](Engine& e, int) {
    // Every scene brings its own copy, below a parent.
    GameObject& holder = e.scene().CreateObject("Managers");
    e.scene().CreateObject("Tracker", &holder.transform()).AddComponent<Tracker>();
  };
  Engine engine(settings);
  engine.LoadSceneNow(0);
  Tracker* first = Tracker::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().parent(), nullptr) << "detached to the root to be kept";

  LogCapture log;
  engine.LoadScene(1);
  engine.Tick(0.1f);
  EXPECT_EQ(Tracker::Instance(), first);
  EXPECT_TRUE(first->alive());
  EXPECT_EQ(engine.scene().FindObjectsOfType<Tracker>().size(), 1u);
  // Only the copied Tracker goes; the parent it came under remains.
  EXPECT_NE(engine.scene().Find("Managers"), nullptr);
  EXPECT_TRUE(log.lines().empty()) << "no warning for the removed copy";
}

}  // namespace
}  // namespace framework_test
