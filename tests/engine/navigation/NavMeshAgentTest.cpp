// NavMeshAgent on the Recast backend through NavigationSystem: walking round solids, stopping
// distance, keeping its radius off walls, destinations off the mesh, crowds, speed changes,
// a transform moved from outside, and an agent declared in a content file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "NavTestScene.h"
#include "engine/Log.h"
#include "engine/content/Content.h"
#include "support/ContentFixture.h"
#include "support/PrintCase.h"

namespace {

using Agents = NavScene;

TEST_F(Agents, WalkRoundAWallToTheirGoal) {
  Ground();
  // With its thickness the wall's box spans x from -5.2 to 5.2 and z from -0.2 to 0.2, squarely
  // across the straight line from start to goal.
  BoxCollider& wall = Wall("Wall", {-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
  NavMeshAgent& agent = Agent("Walker", {0.0f, 0.0f, -4.0f});
  const glm::vec3 goal(0.0f, 0.0f, 4.0f);
  ASSERT_TRUE(agent.SetDestination(goal));

  ASSERT_TRUE(WalkToArrival(agent)) << "status " << static_cast<int>(agent.pathStatus());
  EXPECT_LT(FlatDistance(agent.transform().position(), goal), 0.1f);
  EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.15f) << "it stands on the ground";
  float closest = 1e9f;
  // WalkToArrival left the agent's position after each frame in the trail, so this checks the
  // whole walk and not just its end.
  for (glm::vec3 p : trail[&agent]) closest = std::min(closest, FlatDistanceToBox(p, wall));
  EXPECT_GT(closest, 0.3f) << "it went round the wall, not through it";
  // Straight through would be 8 units; round either end of the wall is well over 12.
  float walked = 0.0f;
  // Summing the steps between frames gives the length really walked. Passing 0.4 clear of an end
  // of the wall takes about 14 units, so 12 leaves some slack.
  for (size_t i = 1; i < trail[&agent].size(); ++i) walked += glm::distance(trail[&agent][i - 1], trail[&agent][i]);
  EXPECT_GT(walked, 12.0f);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

TEST_F(Agents, TurnTowardWhereTheyWalkAndStopAtTheirDestination) {
  Ground();
  NavMeshAgent& agent = Agent("Walker", {0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 0.0f}));
  // Either state is accepted, as no frame has been stepped yet and the path may still be waiting
  // to be worked out.
  EXPECT_TRUE(agent.pathPending() || agent.hasPath());
  // A condition that never holds turns StepUntil into a plain wait of the given length.
  StepUntil([] { return false; }, 1.0f);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_GT(agent.velocity().x, 3.0f);
  // Nothing stands in the way, so the path is a straight line along x and what remains is simply 6
  // minus the agent's x.
  EXPECT_NEAR(agent.remainingDistance(), 6.0f - agent.transform().position().x, 0.05f);
  EXPECT_GT(agent.transform().forward().x, 0.95f) << "it faces +x, where it walks";
  ASSERT_TRUE(WalkToArrival(agent));
  const glm::vec3 stopped = agent.transform().position();
  StepUntil([] { return false; }, 1.0f);
  EXPECT_LT(glm::distance(agent.transform().position(), stopped), 0.01f) << "an arrived agent stays put";
}

struct StopCase : test_support::NamedCase {
  float stoppingDistance;
};

// NavScene is a plain test fixture, so the parameter interface is added beside it to give the
// tests GetParam().
class StoppingDistance : public NavScene, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppingDistance, StopsThatFarFromTheDestinationWithoutOvershooting) {
  Ground();
  NavMeshAgent& agent = Agent("Walker", {-8.0f, 0.0f, 0.0f});
  // Set before the destination is given, so the whole walk is made with it.
  agent.stoppingDistance = GetParam().stoppingDistance;
  const glm::vec3 goal(6.0f, 0.0f, 0.0f);
  ASSERT_TRUE(agent.SetDestination(goal));
  ASSERT_TRUE(WalkToArrival(agent));
  // The nearest the agent came to the goal at any time. With a stopping distance of 1 it must end
  // 0.9 to 1.1 away and never have been closer than 0.9, so going past and coming back would fail.
  float nearest = 1e9f;
  for (glm::vec3 p : trail[&agent]) nearest = std::min(nearest, FlatDistance(p, goal));
  EXPECT_NEAR(FlatDistance(agent.transform().position(), goal), GetParam().stoppingDistance, 0.1f);
  EXPECT_GT(nearest, GetParam().stoppingDistance - 0.1f) << "it braked in time, not past the stop";
  EXPECT_LT(glm::length(agent.velocity()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Agents, StoppingDistance,
                         ::testing::Values(StopCase{"AtThePoint", 0.0f}, StopCase{"OneUnitShort", 1.0f},
                                           StopCase{"FarShort", 2.5f}),
                         test_support::CaseName());

struct RadiusCase : test_support::NamedCase {
  float radius;
};

class AgentRadius : public NavScene, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(AgentRadius, KeepsTheAgentOffTheWallItWalksRound) {
  Ground();
  // The way from one side of the wall to the other hugs its end.
  BoxCollider& wall = Wall("Wall", {0.0f, 0.0f, -12.0f}, {0.0f, 0.0f, 2.0f});
  // The wall's box runs from z = -12.2 to 2.2. From z = -6 one end is 6.2 away and the other 8.2,
  // and the ground reaches to z = -15, which leaves a gap of 2.8 beyond the nearer end.
  NavMeshAgent& agent = Agent("Walker", {-1.5f, 0.0f, -6.0f}, GetParam().radius);
  ASSERT_TRUE(agent.SetDestination({1.5f, 0.0f, -6.0f}));
  ASSERT_TRUE(WalkToArrival(agent));
  float closest = 1e9f;
  for (glm::vec3 p : trail[&agent]) closest = std::min(closest, FlatDistanceToBox(p, wall));
  // Distances are measured from the agent's centre, so its radius is the clearance to expect. For
  // 0.8 the closest approach must lie between 0.7 and 1.2, for 0.4 between 0.3 and 0.8.
  EXPECT_GT(closest, GetParam().radius - 0.1f);
  EXPECT_LT(closest, GetParam().radius + 0.4f) << "it still takes the short way round the end";
}

INSTANTIATE_TEST_SUITE_P(Agents, AgentRadius,
                         ::testing::Values(RadiusCase{"AsBaked", 0.4f}, RadiusCase{"Wider", 0.8f}),
                         test_support::CaseName());

TEST_F(Agents, GoToTheNearestPointOfADestinationOffTheMeshAndRefuseOneFarFromIt) {
  Ground();
  // The crate covers 3.5 to 6.5 in both x and z, so the destination at (5, 5) is 1.5 inside it
  // from every side.
  BoxCollider& crate = Solid("Crate", {5.0f, 1.0f, 5.0f}, {3.0f, 2.0f, 3.0f});
  NavMeshAgent& agent = Agent("Walker", {-5.0f, 0.0f, -5.0f});

  ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, 5.0f})) << "the crate's middle lies near the mesh";
  // The agent's radius of 0.4 keeps walkable ground that far from the crate, so the moved
  // destination lies about 0.4 from its side.
  EXPECT_GT(FlatDistanceToBox(agent.destination(), crate), 0.3f) << "the destination moved out of the crate";
  EXPECT_LT(FlatDistanceToBox(agent.destination(), crate), 0.6f) << "to its nearest side";
  ASSERT_TRUE(WalkToArrival(agent));
  EXPECT_LT(FlatDistance(agent.transform().position(), agent.destination()), 0.1f);

  const glm::vec3 arrivedAt = agent.destination();
  // The ground ends at 15 in x and z, far from this point. The earlier destination and the arrived
  // state must both survive the refusal.
  EXPECT_FALSE(agent.SetDestination({200.0f, 0.0f, 200.0f})) << "nothing walkable within reach";
  EXPECT_EQ(agent.destination(), arrivedAt) << "a refused destination changes nothing";
  EXPECT_TRUE(agent.HasArrived());
  EXPECT_FALSE(navigation().NearestPoint({200.0f, 0.0f, 200.0f}).has_value());
}

struct CrowdCase : test_support::NamedCase {
  std::vector<glm::vec3> starts;  // each walks to the start of the one across (opposite index)
};

class Crowd : public NavScene, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(Crowd, AgentsSwapPlacesWithoutWalkingThroughEachOther) {
  Ground();
  const std::vector<glm::vec3>& starts = GetParam().starts;
  std::vector<NavMeshAgent*> agents;
  // All agents exist before any of them is sent off, so they set out together and meet in the
  // middle.
  for (size_t i = 0; i < starts.size(); ++i) agents.push_back(&Agent("Walker" + std::to_string(i), starts[i]));
  // Half the count further on, wrapping round, is the opposite start: of four, agent 0 goes to
  // start 2 and agent 3 to start (3 + 2) % 4 = 1.
  for (size_t i = 0; i < starts.size(); ++i)
    ASSERT_TRUE(agents[i]->SetDestination(starts[(i + starts.size() / 2) % starts.size()]));

  float closest = 1e9f;
  // The condition is evaluated after every frame, so it also serves to measure. The distances must
  // be taken before it returns, or the last frame would be missed.
  const bool all = StepUntil(
      [&] {
        // Each pair is compared once, since k starts after i: one pair for two agents, six for
        // four.
        for (size_t i = 0; i < agents.size(); ++i)
          for (size_t k = i + 1; k < agents.size(); ++k)
            closest = std::min(closest, FlatDistance(agents[i]->transform().position(), agents[k]->transform().position()));
        return std::all_of(agents.begin(), agents.end(), [](NavMeshAgent* a) { return a->HasArrived(); });
      },
      25.0f);
  EXPECT_TRUE(all) << "every agent reached the far side";
  EXPECT_GT(closest, 0.65f) << "two radii of 0.4 apart, give or take the crowd's give";
}

// The starts must be listed in order round the centre, because the test takes the opposite index
// for the opposite place. All lie 6 units from the centre, so the agents would reach it at the
// same moment.
INSTANTIATE_TEST_SUITE_P(Agents, Crowd,
                         ::testing::Values(CrowdCase{"HeadOn", {{-6, 0, 0}, {6, 0, 0}}},
                                           CrowdCase{"FourCrossing", {{-6, 0, 0}, {0, 0, -6}, {6, 0, 0}, {0, 0, 6}}}),
                         test_support::CaseName());

TEST_F(Agents, WalkAtTheSpeedTheyAreGivenWhileWalking) {
  Ground();
  NavMeshAgent& agent = Agent("Walker", {-12.0f, 0.0f, 0.0f});
  ASSERT_TRUE(agent.SetDestination({12.0f, 0.0f, 0.0f}));
  // Steps for the given time and returns the straight distance covered, which equals the distance
  // walked because the way is a straight line along x. The 24 units are long enough that no
  // measurement runs into the braking at the end.
  auto walkedIn = [&](float seconds) {
    const glm::vec3 from = agent.transform().position();
    StepUntil([] { return false; }, seconds);
    return FlatDistance(from, agent.transform().position());
  };
  walkedIn(1.0f);  // up to speed
  EXPECT_NEAR(walkedIn(1.0f), 4.0f, 0.15f);
  agent.speed = 2.0f;  // as a frozen worker slows down
  // This half second is for slowing down and is not measured. No new destination is given, so the
  // changed speed has to take effect on the walk under way.
  walkedIn(0.5f);
  EXPECT_NEAR(walkedIn(1.0f), 2.0f, 0.1f);
}

TEST_F(Agents, StartFromWhereTheirTransformWasPutAndTellWhenOffTheMesh) {
  Ground();
  NavMeshAgent& agent = Agent("Walker", {0.0f, 0.0f, 0.0f});
  // One frame at the origin first, so the agent is already running when its transform is moved
  // from outside.
  engine.Frames(1);
  agent.transform().SetPosition({5.0f, 0.0f, -5.0f});  // as a spawn places a new copy
  ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, 5.0f}));
  engine.Frames(1);
  // After one frame it must still be close to where it was put, not drawn back to the origin.
  EXPECT_LT(FlatDistance(agent.transform().position(), {5.0f, 0.0f, -5.0f}), 0.2f);
  ASSERT_TRUE(WalkToArrival(agent));
  // Start and goal share x = 5, so any detour by way of the origin would show as a different x.
  for (glm::vec3 p : trail[&agent]) EXPECT_NEAR(p.x, 5.0f, 0.05f) << "it walked straight from where it was put";

  LogCapture log;
  agent.transform().SetPosition({100.0f, 0.0f, 100.0f});
  engine.Frames(2);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_TRUE(log.Contains("'Walker' stands at (100, 0, 100), off the navigation mesh", LogLevel::Warning));
  EXPECT_EQ(agent.transform().position(), glm::vec3(100.0f, 0.0f, 100.0f)) << "left where it was put";
}

TEST_F(Agents, ThatAreDisabledRefuseDestinations) {
  Ground();
  NavMeshAgent& agent = Agent("Walker", {0.0f, 0.0f, 0.0f});
  agent.SetEnabled(false);
  LogCapture log;
  EXPECT_FALSE(agent.SetDestination({3.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(log.Contains("NavMeshAgent.SetDestination on 'Walker' ignored", LogLevel::Warning));
  agent.SetEnabled(true);
  // The agent is enabled again by now, so it is the NaN alone that gets this destination refused,
  // and it is logged as an error rather than a warning.
  EXPECT_FALSE(agent.SetDestination({NAN, 0.0f, 0.0f}));
  EXPECT_TRUE(log.Contains("is not a finite point", LogLevel::Error));
}

// ---- an agent declared in content -------------------------------------------------------------

using AgentContent = ContentFolderTest;

TEST_F(AgentContent, DeclaresItsSettingsAndItsCollidersStayOutOfTheMesh) {
  // The capsule's centre at 0.9 is half its height of 1.8, so it stands on the ground. The child's
  // trigger sphere surrounds the same spot, which gives two colliders that could have cut into the
  // mesh.
  Write("templates/Walker.json", R"({"name": "Walker",
    "components": [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
                   {"type": "NavMeshAgent", "speed": 5, "acceleration": 20, "angularSpeed": 720,
                    "stoppingDistance": 0.5, "radius": 0.35, "height": 1.7, "updateRotation": false}],
    "children": [{"name": "Reach", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 1}]}]})");
  GameObject& ground = engine.Object("Ground", {0.0f, -0.5f, 0.0f});
  ground.AddComponent<BoxCollider>().size = {20.0f, 1.0f, 20.0f};
  GameObject& walker = engine.Instantiate(content().Template("templates/Walker.json"));

  auto* agent = walker.GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->speed, 5.0f);
  EXPECT_EQ(agent->acceleration, 20.0f);
  EXPECT_EQ(agent->angularSpeed, 720.0f);
  EXPECT_EQ(agent->stoppingDistance, 0.5f);
  EXPECT_EQ(agent->radius, 0.35f);
  EXPECT_EQ(agent->height, 1.7f);
  EXPECT_FALSE(agent->updateRotation);
  EXPECT_TRUE(walker.GetComponent<CapsuleCollider>()->isMovingBody()) << "its body is not baked as a pillar";

  ASSERT_TRUE(agent->SetDestination({6.0f, 0.0f, 0.0f}));
  // No frame has been stepped, so the walker still stands at the origin. Had its capsule been
  // baked as a solid, the nearest walkable point would be at least its radius of 0.4 away.
  auto near = engine.System<NavigationSystem>().NearestPoint({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(near.has_value());
  EXPECT_LT(FlatDistance(*near, {0.0f, 0.0f, 0.0f}), 0.05f) << "the mesh has no hole where the walker stands";
  // Three seconds is ample for 5.5 units at a speed of 5. The wait may also end by running out of
  // time, so arrival is checked separately.
  engine.Until([&] { return agent->HasArrived(); }, 3.0);
  EXPECT_TRUE(agent->HasArrived());
  // The destination at x = 6 less the stopping distance of 0.5 declared in the template.
  EXPECT_NEAR(walker.transform().position().x, 5.5f, 0.1f);
}

}  // namespace
