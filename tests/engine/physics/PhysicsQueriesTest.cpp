// Queries: rays and sphere overlaps, with the solid / trigger filter.
#include "PhysicsTestScene.h"

namespace {

using PhysicsQueriesTest = PhysicsScene;

TEST_F(PhysicsQueriesTest, ARayHitsTheNearestColliderItIsAllowedToSee) {
  Sphere(Object("Zone", {0, 0, 2}), 0.5f, true);
  Box(Object("Near", {0, 0, 5}), glm::vec3(1.0f));
  Box(Object("Far", {0, 0, 10}), glm::vec3(1.0f));

  // The direction has length 2, yet the distance comes back as 4.5 in world units, so the ray's
  // length must not scale the result. Zone lies closer but is a trigger, which Solids skips. Near
  // spans z 4.5 to 5.5.
  auto solid = physics().Raycast({0, 0, 0}, {0, 0, 2}, 100.0f, QueryTarget::Solids);
  ASSERT_TRUE(solid);
  EXPECT_EQ(solid->collider->gameObject().name, "Near");
  EXPECT_NEAR(solid->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(solid->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(solid->normal.z, -1.0f, 1e-3f);

  // With no filter given, triggers count as well, so Zone wins at 2 - 0.5 = 1.5.
  auto any = physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(any);
  EXPECT_EQ(any->collider->gameObject().name, "Zone");
  EXPECT_NEAR(any->distance, 1.5f, 1e-3f);

  auto trigger = physics().Raycast({0, 0, 3}, {0, 0, -1}, 100.0f, QueryTarget::Triggers);
  ASSERT_TRUE(trigger);
  EXPECT_EQ(trigger->collider->gameObject().name, "Zone");

  // The closest solid face is at 4.5, just past the limit of 4.
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, QueryTarget::Solids)) << "beyond maxDistance";
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 0}, 100.0f)) << "no direction";
  // Starting inside Near, the ray sees only Far.
  auto inside = physics().Raycast({0, 0, 5}, {0, 0, 1}, 100.0f, QueryTarget::Solids);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->collider->gameObject().name, "Far");
}

TEST_F(PhysicsQueriesTest, RaysSeeWhereTransformsAreNowNotAtTheLastStep) {
  GameObject& box = Object("Box", {0, 0, 5});
  Box(box, glm::vec3(1.0f));
  Step();
  // No Step follows the move, so a query that used the last step's shapes would answer 4.5 instead
  // of 8 - 0.5 = 7.5.
  box.transform().SetPosition({0, 0, 8});
  auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
}

TEST_F(PhysicsQueriesTest, OverlapSphereListsTheCollidersItTouchesInRegistrationOrder) {
  Box(Object("Crate", {1.4f, 0, 0}), glm::vec3(1.0f));          // face at 0.9
  Sphere(Object("Zone", {0, 0, -1.2f}), 0.5f, true);            // at 0.7
  Object("Post", {0, 0, 1.6f}).AddComponent<CapsuleCollider>();  // at 1.1: outside
  GameObject& shrunk = Object("Shrunk", {0, 0, 0});
  Sphere(shrunk, 1.0f);
  // Shrunk and Off both sit at the centre of the query, so only the zero scale and the disabled
  // flag can keep them out of the lists.
  shrunk.transform().SetLocalScale(glm::vec3(0.0f));
  SphereCollider& off = Sphere(Object("Off", {0, 0, 0}), 1.0f);
  off.SetEnabled(false);

  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject().name);
    return out;
  };
  // Crate comes first although Zone is nearer (0.7 against 0.9): the order is that of
  // registration, not of distance.
  EXPECT_EQ(names(physics().OverlapSphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"Crate", "Zone"}));
  EXPECT_EQ(names(physics().OverlapSphere({0, 0, 0}, 1.0f, QueryTarget::Solids)), std::vector<std::string>{"Crate"});
  EXPECT_EQ(names(physics().OverlapSphere({0, 0, 0}, 1.0f, QueryTarget::Triggers)), std::vector<std::string>{"Zone"});
  // Radius 1.2 now reaches the capsule's surface at 1.1.
  EXPECT_EQ(names(physics().OverlapSphere({0, 0, 0}, 1.2f)), (std::vector<std::string>{"Crate", "Zone", "Post"}));
  EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 0.0f).empty());
}

}  // namespace
