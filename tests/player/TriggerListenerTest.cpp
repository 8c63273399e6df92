// The contact relay: which of its lists each contact raises, in which order, with which
// transforms, and how subscribers of one list run.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "player/TriggerListenerComponent.h"
#include "support/EngineFixture.h"

namespace player_test {
namespace {

using Trace = std::vector<std::string>;

// Subscribes to all eight lists, writing "<List> <other> [<own>]".
void Record(TriggerListenerComponent& relay, Trace& trace) {
  // The list name is a string literal, so keeping its pointer by value is enough. The trace is
  // held by reference and must outlive every event the relay raises.
  auto one = [&trace](const char* list) {
    return [&trace, list](Transform& other) { trace.push_back(std::string(list) + " " + other.gameObject().name); };
  };
  // The paired lists also pass the relay's own transform, which tells contacts of the body from
  // those of the reach zone when both write to one trace.
  auto two = [&trace](const char* list) {
    return [&trace, list](Transform& other, Transform& own) {
      trace.push_back(std::string(list) + " " + other.gameObject().name + " " + own.gameObject().name);
    };
  };
  // The order of these calls does not decide the order in the trace, since each handler joins a
  // different list. The paired lists are subscribed first, yet CollisionEnter is still recorded
  // before CollisionEnter2.
  relay.CollisionEnterEvent2.AddUnownedListener(two("CollisionEnter2"));
  relay.CollisionExitEvent2.AddUnownedListener(two("CollisionExit2"));
  relay.CollisionEnterEvent.AddUnownedListener(one("CollisionEnter"));
  relay.CollisionExitEvent.AddUnownedListener(one("CollisionExit"));
  relay.TriggerEnterEvent2.AddUnownedListener(two("TriggerEnter2"));
  relay.TriggerExitEvent2.AddUnownedListener(two("TriggerExit2"));
  relay.TriggerEnterEvent.AddUnownedListener(one("TriggerEnter"));
  relay.TriggerExitEvent.AddUnownedListener(one("TriggerExit"));
}

// A walking character with a relay on its body (the controller) and one on a reach zone (a
// trigger child), as the player carries them.
TEST(TriggerListener, RelaysEachContactInItsOrderWithOtherAndOwnTransforms) {
  // With one physics step in each frame, a single Tick after a move is enough to report the
  // contacts it began or ended.
  Engine engine(test_support::OneStepPerFrame());
  GameObject& wall = engine.scene().CreateObject("Wall");
  wall.transform().SetPosition({0, 1, 2});
  // The wall spans x from -2 to 2 and z from 1.5 to 2.5, so a move of 2 along z from the origin
  // runs into its near face.
  wall.AddComponent<BoxCollider>().size = {4, 2, 1};
  GameObject& tree = engine.scene().CreateObject("Tree");
  tree.transform().SetPosition({3, 1, -6});
  tree.AddComponent<SphereCollider>().radius = 0.5f;

  GameObject& walker = engine.scene().CreateObject("Walker");
  walker.transform().SetPosition({0, 1.1f, 0});
  auto& controller = walker.AddComponent<CharacterController>();
  auto& body = walker.AddComponent<TriggerListenerComponent>();
  GameObject& reach = engine.scene().CreateObject("Reach", &walker.transform());
  reach.transform().SetLocalPosition({3, 0, 0});  // clear of the body and the wall
  auto& zone = reach.AddComponent<SphereCollider>();
  // Centred 3 units to the side, the zone covers x from 2.4 to 3.6 and so passes beside the wall,
  // whose edge is at x = 2.
  zone.radius = 0.6f;
  zone.isTrigger = true;
  auto& toucher = reach.AddComponent<TriggerListenerComponent>();
  Trace trace;
  Record(body, trace);
  Record(toucher, trace);
  // This frame shows that the starting layout has no contact, so later entries come from the moves
  // alone.
  engine.Tick(0.02f);
  ASSERT_TRUE(trace.empty());

  controller.Move({0, 0, 2});  // into the wall
  engine.Tick(0.02f);
  // Entering a collision is the one case where the single list runs before the paired one; in the
  // other three the paired list runs first. Handlers that depend on each other across lists rely
  // on this order.
  EXPECT_EQ(trace, (Trace{"CollisionEnter Wall", "CollisionEnter2 Wall Walker"}));
  trace.clear();

  controller.Move({0, 0, -3});  // away from it
  engine.Tick(0.02f);
  EXPECT_EQ(trace, (Trace{"CollisionExit2 Wall Walker", "CollisionExit Wall"}));
  trace.clear();

  // The zone's centre comes to about 0.51 from the tree's, well inside the summed radii of 1.1.
  // The walker's own body stays 3 units to the side, so only the relay on the reach zone reports.
  walker.transform().SetPosition({0, 1.1f, -5.5f});  // the reach zone meets the tree
  engine.Tick(0.02f);
  EXPECT_EQ(trace, (Trace{"TriggerEnter2 Tree Reach", "TriggerEnter Tree"}));
  trace.clear();

  walker.transform().SetPosition({0, 1.1f, 0});
  engine.Tick(0.02f);
  EXPECT_EQ(trace, (Trace{"TriggerExit2 Tree Reach", "TriggerExit Tree"}));
}

// These tests call the relay's contact handlers directly, without a physics frame. The engine has
// to stay the first member, because the initialisers of the others create their objects in its
// scene.
class TriggerListenerLists : public ::testing::Test {
 protected:
  Engine engine;
  GameObject& relayObject = engine.scene().CreateObject("Relay");
  TriggerListenerComponent& relay = relayObject.AddComponent<TriggerListenerComponent>();
  GameObject& other = engine.scene().CreateObject("Other");
  SphereCollider& otherCollider = other.AddComponent<SphereCollider>();
};

TEST_F(TriggerListenerLists, SubscribersRunInOrderAndAHandlerAddedTwiceRunsTwice) {
  std::vector<int> calls;
  auto first = [&calls](Transform&) { calls.push_back(1); };
  relay.TriggerEnterEvent.AddUnownedListener(first);
  relay.TriggerEnterEvent.AddUnownedListener([&calls](Transform&) { calls.push_back(2); });
  // The same callable is added again, and the list neither merges it with the first subscription
  // nor moves it.
  relay.TriggerEnterEvent.AddUnownedListener(first);
  relay.OnTriggerEnter(otherCollider);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

TEST_F(TriggerListenerLists, RemovingTakesOutOnlyThatSubscription) {
  std::vector<int> calls;
  auto handler = [&calls](Transform&, Transform&) { calls.push_back(1); };
  relay.TriggerExitEvent2.AddUnownedListener(handler);
  // Both subscriptions hold the same callable, so the value returned here is what tells them apart
  // when one is removed.
  auto second = relay.TriggerExitEvent2.AddUnownedListener(handler);
  relay.TriggerExitEvent2.RemoveListener(second);
  relay.OnTriggerExit(otherCollider);
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST_F(TriggerListenerLists, ListsWithoutSubscribersAreSkipped) {
  int heard = 0;
  relay.TriggerEnterEvent.AddUnownedListener([&heard](Transform&) { ++heard; });
  // This list had a subscriber and lost it, while the others raised below never had one. Both
  // kinds of empty list must be passed over without disturbing the one that still has a listener.
  auto gone = relay.CollisionExitEvent2.AddUnownedListener([&heard](Transform&, Transform&) { ++heard; });
  relay.CollisionExitEvent2.RemoveListener(gone);
  relay.OnCollisionEnter(otherCollider);
  relay.OnCollisionExit(otherCollider);
  relay.OnTriggerExit(otherCollider);
  EXPECT_EQ(heard, 0);
  relay.OnTriggerEnter(otherCollider);
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace player_test
