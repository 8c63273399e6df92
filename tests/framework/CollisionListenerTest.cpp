// Contact callbacks become events carrying the other party's transform.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "framework/CollisionListener.h"
#include "support/EngineFixture.h"

namespace framework_test {
namespace {

using Tarvel::CollisionListener;

// The walker moves along z between two obstacles. The wall is 1 deep around z = 2, so its near
// face is at 1.5; the trigger sphere reaches from -4 to -2.
TEST(CollisionListener, RaisesEachContactWithTheOtherPartysTransform) {
  Engine engine(test_support::OneStepPerFrame());
  GameObject& wall = engine.scene().CreateObject("Wall");
  wall.transform().SetPosition({0, 1, 2});
  wall.AddComponent<BoxCollider>().size = {4, 2, 1};
  GameObject& zone = engine.scene().CreateObject("Zone");
  zone.transform().SetPosition({0, 1, -3});
  auto& volume = zone.AddComponent<SphereCollider>();
  volume.radius = 1.0f;
  volume.isTrigger = true;
  GameObject& walker = engine.scene().CreateObject("Walker");
  walker.transform().SetPosition({0, 1.1f, 0});
  auto& controller = walker.AddComponent<CharacterController>();
  auto& listener = walker.AddComponent<CollisionListener>();
  std::vector<std::string> heard;
  // Builds one listener per event. The label is captured by value because the parameter is gone
  // once the outer lambda returns, while heard is shared by reference.
  auto note = [&](const char* what) {
    return [&heard, what](Transform& other) {
      heard.push_back(std::string(what) + " " + other.gameObject().name);
    };
  };
  listener.CollisionEnterEvent.AddUnownedListener(note("CollisionEnter"));
  listener.CollisionExitEvent.AddUnownedListener(note("CollisionExit"));
  listener.TriggerEnterEvent.AddUnownedListener(note("TriggerEnter"));
  listener.TriggetExitEvent.AddUnownedListener(note("TriggerExit"));
  engine.Tick(0.02f);

  // Aims for z = 2 but is blocked by the wall before 1.5, which raises the enter contact.
  controller.Move({0, 0, 2});
  engine.Tick(0.02f);
  // This one move leaves the wall and ends inside the zone, below z = -2.5, so it accounts for two
  // entries: the collision exit, then the trigger enter.
  controller.Move({0, 0, -4});
  engine.Tick(0.02f);
  // Another 4 units carry the walker past the far side of the zone at -4, which raises the trigger
  // exit.
  controller.Move({0, 0, -4});
  engine.Tick(0.02f);
  EXPECT_EQ(heard, (std::vector<std::string>{"CollisionEnter Wall", "CollisionExit Wall", "TriggerEnter Zone",
                                             "TriggerExit Zone"}));
}

}  // namespace
}  // namespace framework_test
