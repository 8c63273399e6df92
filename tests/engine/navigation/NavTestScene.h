// Shared by the navigation tests: a flat ground with solid boxes on it, agents, and frames
// stepped until an agent arrives, with every position it passed kept for checks.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "support/EngineFixture.h"

class NavScene : public ::testing::Test {
 protected:
  // A box of `size` whose bottom stands at y = 0 (or lies below the ground when `ground`).
  BoxCollider& Solid(const std::string& name, glm::vec3 center, glm::vec3 size) {
    GameObject& g = engine.Object(name, center);
    auto& box = g.AddComponent<BoxCollider>();
    box.size = size;
    return box;
  }
  BoxCollider& Ground(float side = 30.0f) { return Solid("Ground", {0.0f, -0.5f, 0.0f}, {side, 1.0f, side}); }
  // A wall two units high from `from` to `to` (along x or z), `thickness` thick.
  BoxCollider& Wall(const std::string& name, glm::vec3 from, glm::vec3 to, float thickness = 0.4f) {
    glm::vec3 size = glm::abs(to - from) + glm::vec3(thickness, 0.0f, thickness);
    size.y = 2.0f;
    return Solid(name, (from + to) * 0.5f + glm::vec3(0.0f, 1.0f, 0.0f), size);
  }
  NavMeshAgent& Agent(const std::string& name, glm::vec3 at, float radius = 0.4f) {
    GameObject& g = engine.Object(name, at);
    auto& agent = g.AddComponent<NavMeshAgent>();
    agent.radius = radius;
    agent.speed = 4.0f;
    return agent;
  }

  // Steps frames until `done` holds (checked after each frame) or `seconds` pass; each agent's
  // positions are kept in `trail`. True if `done` held.
  bool StepUntil(const std::function<bool()>& done, float seconds, const std::vector<NavMeshAgent*>& watched = {}) {
    const int frames = static_cast<int>(seconds / test_support::kFrameTime);
    for (int i = 0; i < frames; ++i) {
      engine.Frames(1);
      for (NavMeshAgent* a : watched) trail[a].push_back(a->transform().position());
      if (done()) return true;
    }
    return false;
  }
  bool WalkToArrival(NavMeshAgent& agent, float seconds = 20.0f) {
    return StepUntil([&] { return agent.HasArrived(); }, seconds, {&agent});
  }

  NavigationSystem& navigation() { return engine.System<NavigationSystem>(); }

  std::map<NavMeshAgent*, std::vector<glm::vec3>> trail;
  TestEngine engine;
};

// The horizontal distance from `p` to the box of collider `box` (0 inside it).
inline float FlatDistanceToBox(glm::vec3 p, const BoxCollider& box) {
  const glm::vec3 c = box.transform().position() + box.center;
  const glm::vec3 half = box.size * 0.5f;
  const float dx = std::max(std::abs(p.x - c.x) - half.x, 0.0f);
  const float dz = std::max(std::abs(p.z - c.z) - half.z, 0.0f);
  return std::sqrt(dx * dx + dz * dz);
}

inline float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }
