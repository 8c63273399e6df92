// NavigationSystem over the shipped Level_1: the bake of its ground and solids lets the character's
// start reach the first campfire, and a node's solid trunk is walked round, not into.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/navigation/NavigationSystem.h"
#include "player/PlayerComponent.h"
#include "support/ContentFixture.h"

namespace {

using Level1Navigation = ShippedContentTest;

TEST_F(Level1Navigation, TheStartReachesTheFirstCampfire) {
  GameObject& level = engine.Instantiate(content.Template("levels/Level_1.json"));
  engine.Frames(1);
  auto* player = level.GetComponentInChildren<PlayerComponent>();
  ASSERT_NE(player, nullptr);
  Transform* fire = level.transform().Find("Buildings/CampFire_1");
  ASSERT_NE(fire, nullptr);

  NavigationSystem& nav = engine.System<NavigationSystem>();
  const glm::vec3 start = player->transform().position() + glm::vec3(1.0f, 0.0f, 0.0f);
  NavPath path = nav.CalculatePath(start, fire->position());
  EXPECT_TRUE(nav.lastBuild().full);
  EXPECT_GT(nav.lastBuild().polygons, 100) << "a level-sized mesh";
  ASSERT_TRUE(path.found);
  EXPECT_TRUE(path.complete);
  ASSERT_FALSE(path.corners.empty());
  EXPECT_LT(glm::distance(path.corners.back(), fire->position()), 0.5f);

  // A tree's trunk is solid: the nearest walkable point lies outside it.
  Transform* tree = level.transform().Find("Forest/Tree_1");
  ASSERT_NE(tree, nullptr);
  auto beside = nav.NearestPoint(tree->position());
  ASSERT_TRUE(beside.has_value());
  EXPECT_GT(glm::distance(glm::vec2(beside->x, beside->z), glm::vec2(tree->position().x, tree->position().z)), 0.5f)
      << "the trunk's radius and the agent's, give or take a cell";
}

}  // namespace
