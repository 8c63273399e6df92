// PhysicsWorld's count of solid changes (solidsVersion, StaticSolids) and NavigationSystem's bake
// and tile rebuilds: a closed room is entered only once its doorway opens, also when it opens
// mid-walk, and only the tiles near the change are built again.
#include <gtest/gtest.h>

#include <utility>

#include "NavTestScene.h"
#include "engine/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/PrintCase.h"

namespace {

// ---- the physics world's count ---------------------------------------------------------------

using SolidsVersion = NavScene;

TEST_F(SolidsVersion, CountsStaticSolidsOnlyAndListsThemPlaced) {
  PhysicsWorld& physics = engine.System<PhysicsWorld>();
  EXPECT_EQ(physics.solidsVersion(), 0u);
  BoxCollider& wall = Solid("Wall", {1.0f, 1.0f, 2.0f}, {2.0f, 2.0f, 0.5f});
  GameObject& zone = engine.Object("Zone");
  auto& trigger = zone.AddComponent<SphereCollider>();
  trigger.isTrigger = true;
  GameObject& walker = engine.Object("Walker", {0.0f, 0.0f, -3.0f});
  walker.AddComponent<NavMeshAgent>();
  walker.AddComponent<SphereCollider>();  // added after the agent: marked a moving body all the same
  LogCapture quiet;                        // the walker stands off any ground
  engine.Frames(2);
  EXPECT_EQ(physics.StaticSolids().size(), 1u) << "only the wall is baked";
  EXPECT_TRUE(walker.GetComponent<SphereCollider>()->isMovingBody());

  uint64_t seen = physics.solidsVersion();
  EXPECT_GT(seen, 0u) << "a solid registered";
  // Each call compares the count with the one last seen and stores the new one, so it answers only
  // for the time since the previous call. With seen at 3 and the count at 5, std::exchange returns
  // 3 and the result is true; a second call finds 5 and 5 and gives false.
  auto changed = [&] {
    const uint64_t now = physics.solidsVersion();
    return std::exchange(seen, now) != now;
  };
  trigger.SetEnabled(false);
  walker.transform().SetPosition({3.0f, 0.0f, 0.0f});
  engine.Frames(2);
  EXPECT_FALSE(changed()) << "triggers and moving bodies are not what a mesh is baked from";

  wall.SetEnabled(false);
  EXPECT_TRUE(changed()) << "switching a solid off counts at once";
  EXPECT_TRUE(physics.StaticSolids().empty());
  wall.SetEnabled(true);
  EXPECT_TRUE(changed());
  wall.transform().SetPosition({4.0f, 1.0f, 2.0f});
  EXPECT_FALSE(changed()) << "a move counts when the world next syncs";
  // StaticSolids brings the world up to date before it lists anything: the count rises across this
  // call alone, and the solid comes back at its new place.
  std::vector<StaticSolid> solids = physics.StaticSolids();
  EXPECT_TRUE(changed());
  ASSERT_EQ(solids.size(), 1u);
  EXPECT_EQ(solids[0].center, glm::vec3(4.0f, 1.0f, 2.0f));
  EXPECT_EQ(solids[0].halfExtents, glm::vec3(1.0f, 1.0f, 0.25f));
  engine.Frames(3);
  EXPECT_FALSE(changed()) << "nothing changed since";
}

// ---- a room with a doorway -------------------------------------------------------------------

// A room x in [-3, 3], z in [2, 8] with a doorway in its south wall (closed by a door) and, when
// asked, an open one in its north wall.
class Room : public NavScene {
 protected:
  // Each wall reaches 0.2 past its end points, so the walls that stop at x = -1 and 1 leave a gap
  // of 1.6, which the door fills exactly. With the door off, an agent of radius 0.4 has 0.4 of
  // play to each side. The north walls are appended last, so walls[3] is the east wall in both
  // layouts.
  void Build(bool northDoorway) {
    Ground(30.0f);
    walls = {&Wall("SouthWest", {-3, 0, 2}, {-1, 0, 2}), &Wall("SouthEast", {1, 0, 2}, {3, 0, 2}),
             &Wall("West", {-3, 0, 2}, {-3, 0, 8}), &Wall("East", {3, 0, 2}, {3, 0, 8})};
    if (northDoorway) {
      walls.push_back(&Wall("NorthWest", {-3, 0, 8}, {-1, 0, 8}));
      walls.push_back(&Wall("NorthEast", {1, 0, 8}, {3, 0, 8}));
    } else {
      walls.push_back(&Wall("North", {-3, 0, 8}, {3, 0, 8}));
    }
    door = &Solid("Door", {0.0f, 1.0f, 2.0f}, {1.6f, 2.0f, 0.4f});
  }
  static bool Inside(glm::vec3 p) { return p.x > -2.8f && p.x < 2.8f && p.z > 2.2f && p.z < 7.8f; }
  static bool InSouthDoorway(glm::vec3 p) { return std::abs(p.x) < 0.8f && std::abs(p.z - 2.0f) < 0.3f; }
  // The agent's radius (0.4) keeps its centre off the walls, give or take the mesh's tolerance.
  void ExpectNeverThroughAWall(NavMeshAgent& agent) {
    // The door is not in this list, because an agent that uses the opened doorway walks right
    // through the door's box. The first touch is reported and ends the check, so one bad walk
    // gives one failure and not one for each frame.
    for (BoxCollider* wall : walls)
      for (glm::vec3 p : trail[&agent])
        if (FlatDistanceToBox(p, *wall) < 0.25f) {
          ADD_FAILURE() << "walked into " << wall->gameObject().name << " at (" << p.x << ", " << p.z << ")";
          return;
        }
  }

  std::vector<BoxCollider*> walls;
  BoxCollider* door = nullptr;
  const glm::vec3 bed{0.0f, 0.0f, 5.0f};
};

TEST_F(Room, IsEnteredOnlyOnceItsDoorwayOpens) {
  Build(false);
  NavMeshAgent& agent = Agent("Walker", {0.0f, 0.0f, -4.0f});
  ASSERT_TRUE(agent.SetDestination(bed));
  EXPECT_FALSE(WalkToArrival(agent, 8.0f)) << "the room is closed";
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
  EXPECT_TRUE(agent.hasPath());
  // It waits at the reachable point nearest the bed: outside, against the east wall.
  const glm::vec3 waiting = agent.transform().position();
  EXPECT_FALSE(Inside(waiting));
  EXPECT_LT(FlatDistanceToBox(waiting, *walls[3]), 0.7f) << "against the wall nearest the bed";
  EXPECT_LT(glm::length(agent.velocity()), 0.05f);
  for (glm::vec3 p : trail[&agent]) ASSERT_FALSE(Inside(p));

  // Read after the long wait and just before the door opens, so the difference of 1 is the rebuild
  // the door caused.
  const uint64_t builds = navigation().buildCount();
  // No new SetDestination follows. The agent has to leave its waiting place by itself once the
  // mesh changes.
  door->SetEnabled(false);
  ASSERT_TRUE(WalkToArrival(agent, 8.0f));
  EXPECT_EQ(navigation().buildCount(), builds + 1);
  EXPECT_FALSE(navigation().lastBuild().full) << "only the tiles by the door were built again";
  EXPECT_LE(navigation().lastBuild().tiles, 4);
  EXPECT_TRUE(Inside(agent.transform().position()));
  EXPECT_LT(FlatDistance(agent.transform().position(), bed), 0.1f);
  ExpectNeverThroughAWall(agent);
}

TEST_F(Room, TakesADoorwayOpenedMidWalk) {
  Build(true);
  NavMeshAgent& agent = Agent("Walker", {0.0f, 0.0f, -4.0f});
  ASSERT_TRUE(agent.SetDestination(bed));
  // The agent is passed to watch so that this first second is in the trail too; the checks below
  // cover the whole walk.
  StepUntil([] { return false; }, 1.0f, {&agent});
  const float roundAbout = agent.remainingDistance();
  // Both ways round the room are equally long, so x may have either sign; the square accepts more
  // than 1 unit to either side.
  EXPECT_GT(agent.transform().position().x * agent.transform().position().x, 1.0f)
      << "it set off round the room toward the north doorway";
  door->SetEnabled(false);
  ASSERT_TRUE(WalkToArrival(agent, 10.0f));
  EXPECT_TRUE(std::any_of(trail[&agent].begin(), trail[&agent].end(), InSouthDoorway))
      << "it turned back to the nearer doorway";
  for (glm::vec3 p : trail[&agent]) ASSERT_LT(p.z, 8.0f) << "it never went round to the north doorway";
  EXPECT_GT(roundAbout, 0.0f);
  ExpectNeverThroughAWall(agent);
}

TEST_F(Room, ClosingTheDoorAgainShutsTheWayForANewPath) {
  Build(false);
  door->SetEnabled(false);
  NavigationSystem& nav = navigation();
  // No frame is stepped between the door's changes and the queries, so CalculatePath itself has to
  // bring the mesh up to date.
  NavPath open = nav.CalculatePath({0.0f, 0.0f, -4.0f}, bed);
  ASSERT_TRUE(open.found);
  EXPECT_TRUE(open.complete);
  EXPECT_NEAR(open.Length(), 9.0f, 0.3f) << "straight through the doorway";
  door->SetEnabled(true);
  NavPath shut = nav.CalculatePath({0.0f, 0.0f, -4.0f}, bed);
  // Here found and complete differ: with the door shut there is still a path, but it stops short
  // of the bed.
  ASSERT_TRUE(shut.found);
  EXPECT_FALSE(shut.complete);
  ASSERT_FALSE(shut.corners.empty());
  EXPECT_FALSE(Inside(shut.corners.back())) << "it ends outside";
}

TEST_F(Room, AGroundMovedBeyondTheGridIsBakedAfresh) {
  Build(false);
  NavigationSystem& nav = navigation();
  ASSERT_TRUE(nav.NearestPoint({0.0f, 0.0f, -4.0f}).has_value());
  EXPECT_TRUE(nav.lastBuild().full) << "the first bake builds every tile";
  EXPECT_GT(nav.lastBuild().polygons, 0);
  Solid("Annex", {40.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
  // The ground ends at x = 15 and the annex spans 30 to 50. The query comes before lastBuild is
  // read because it is what sets off the rebuild.
  auto far = nav.NearestPoint({40.0f, 0.0f, 0.0f});
  EXPECT_TRUE(nav.lastBuild().full) << "the grid grew to take the new ground";
  ASSERT_TRUE(far.has_value());
  EXPECT_LT(FlatDistance(*far, {40.0f, 0.0f, 0.0f}), 0.05f);
}

}  // namespace
