// Instantiate: a deep copy whose references inside the copied hierarchy point at the copies.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/TypeRegistry.h"

namespace {

// Copies object trees and single components with Instantiate and checks what the copies hold and
// when they wake. Linked carries one field of each kind that needs its own treatment, such as
// references, a raw pointer, a shared record and a map, and lists them in Fields. A test fills
// these on an original, copies it and compares the two: links inside the tree must lead to the
// copied counterparts, links to the outside must stay. The component types are registered with the
// TypeRegistry before anything is copied.
struct Counters {
  int count = 0;
  std::vector<int> history;
  void Fields(FieldVisitor& f) {
    f("count", count);
    f("history", history);
  }
};

class Linked : public Component {
 public:
  Ref<Linked> partner;        // inside the copied tree: remapped
  Ref<GameObject> outside;    // outside: kept
  // A raw pointer is remapped just like a Ref, but it does not empty itself when its target is
  // destroyed.
  Transform* anchor = nullptr;
  std::vector<Ref<Transform>> points;
  // Must be copied by content. Copying just the pointer would let the original and its copy change
  // the same record.
  std::shared_ptr<Counters> counters;
  std::map<std::string, float> weights;
  // Not listed in Fields, so a copy starts at 0. If it were carried over, an original that had
  // woken once would make its copy read 2 after waking.
  int awakes = 0;
  void Awake() override { ++awakes; }
  void Fields(FieldVisitor& f) override {
    f("partner", partner);
    f("outside", outside);
    f("anchor", anchor);
    f("points", points);
    f("counters", counters);
    f("weights", weights);
  }
};

class InstantiateTest : public ::testing::Test {
 protected:
  // Runs before each test while the registry is shared, so the same type is registered under the
  // same name repeatedly.
  void SetUp() override { TypeRegistry::Instance().AddComponentType<Linked>("InstantiateTest.Linked"); }
  Engine engine;
};

TEST_F(InstantiateTest, InternalReferencesPointIntoTheCopy) {
  Scene& scene = engine.scene();
  GameObject& world = scene.CreateObject("World");
  GameObject& root = scene.CreateObject("Root");
  GameObject& child = scene.CreateObject("Child", &root.transform());
  auto& a = root.AddComponent<Linked>();
  auto& b = child.AddComponent<Linked>();
  a.partner = &b;
  // The two links form a cycle, from parent to child and back, so remapping must work in both
  // directions whichever object is copied first.
  b.partner = &a;
  a.outside = &world;
  a.anchor = &child.transform();
  // One list mixes a target inside the tree with one outside, so each element has to be decided on
  // its own.
  a.points = {Ref<Transform>(&child.transform()), Ref<Transform>(&world.transform())};
  a.counters = std::make_shared<Counters>(Counters{3, {1, 2}});
  a.weights = {{"x", 0.5f}};
  root.transform().SetLocalPosition({1, 2, 3});

  GameObject& copy = engine.Instantiate(root);
  auto* ca = copy.GetComponent<Linked>();
  ASSERT_NE(ca, nullptr);
  ASSERT_EQ(copy.transform().childCount(), 1);
  GameObject& copyChild = copy.transform().GetChild(0)->gameObject();
  auto* cb = copyChild.GetComponent<Linked>();
  ASSERT_NE(cb, nullptr);

  EXPECT_EQ(ca->partner.get(), cb);
  EXPECT_EQ(cb->partner.get(), ca);
  EXPECT_EQ(ca->outside.get(), &world);
  EXPECT_EQ(ca->anchor, &copyChild.transform());
  EXPECT_EQ(ca->points[0].get(), &copyChild.transform());
  EXPECT_EQ(ca->points[1].get(), &world.transform());
  ASSERT_TRUE(ca->counters);
  EXPECT_NE(ca->counters, a.counters) << "a copy owns its own records";
  EXPECT_EQ(ca->counters->history, (std::vector<int>{1, 2}));
  EXPECT_EQ(ca->weights.at("x"), 0.5f);
  EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(ca->awakes, 1) << "the copy wakes once its fields are set";
  EXPECT_EQ(a.partner.get(), &b) << "the original is untouched";
}

TEST_F(InstantiateTest, CopyOfATemplateWakesOnlyInTheScene) {
  // A second scene beside the engine's own; the flag makes it a template scene, where adding a
  // component does not call Awake.
  Scene templates(engine, true);
  GameObject& prefab = templates.CreateObject("Prefab");
  auto& original = prefab.AddComponent<Linked>();
  EXPECT_EQ(original.awakes, 0) << "template objects never run";

  GameObject& parent = engine.scene().CreateObject("Parent");
  // Given a component, Instantiate copies its whole object and returns the matching component of
  // the copy. The parent lies in the running scene, so the copy wakes there.
  Linked& copy = engine.Instantiate(original, &parent.transform());
  EXPECT_EQ(copy.awakes, 1);
  EXPECT_EQ(copy.transform().parent(), &parent.transform());
  // The original is not counted, since it lives in the template scene.
  EXPECT_EQ(engine.scene().FindObjectsOfType<Linked>().size(), 1u);
}

TEST_F(InstantiateTest, InactiveCopyWakesWhenActivated) {
  GameObject& root = engine.scene().CreateObject("Root");
  root.AddComponent<Linked>();
  root.SetActive(false);
  GameObject& copy = engine.Instantiate(root);
  EXPECT_FALSE(copy.activeSelf());
  // The original woke before it was switched off, so its own count is 1; the copy takes over the
  // inactive state and has not woken yet.
  EXPECT_EQ(copy.GetComponent<Linked>()->awakes, 0);
  copy.SetActive(true);
  EXPECT_EQ(copy.GetComponent<Linked>()->awakes, 1);
}

}  // namespace

namespace {

TEST(InstantiateComponent, ReturnsTheCopyOfThatComponentEvenAfterASiblingWasDestroyed) {
  Engine engine;
  struct First : Component {};
  struct Second : Component {
    int mark = 0;
  };
  TypeRegistry::Instance().AddComponentType<First>("InstantiateComponent.First");
  TypeRegistry::Instance().AddComponentType<Second>("InstantiateComponent.Second");
  GameObject& g = engine.scene().CreateObject("G");
  auto& first = g.AddComponent<First>();
  auto& second = g.AddComponent<Second>();
  // Until the sweep, Second may still sit behind the dead First in the original, while the copy
  // has no First. Matching the two by position in the component list could then miss, so the
  // result must be the real Second of the copy.
  engine.DestroyImmediate(first);  // gone, though not swept before the frame ends
  Second& copy = engine.Instantiate(second);
  EXPECT_NE(&copy, &second);
  EXPECT_EQ(copy.gameObject().GetComponent<Second>(), &copy);
}

}  // namespace
