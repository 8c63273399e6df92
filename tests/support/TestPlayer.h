// TestPlayer: the least of a player that buildings and nodes react to: a reach trigger with its
// contact relay and the PlayerComponent, registered as GameData.Player. Fixtures add what their
// tests need (an animator, a harvester).
#pragma once

#include <glm/vec3.hpp>

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "player/PlayerComponent.h"
#include "player/TriggerListenerComponent.h"

namespace test_support {

inline PlayerComponent& ReachingPlayer(Scene& scene, GameData& game, glm::vec3 at, float reach = 0.5f) {
  GameObject& g = scene.CreateObject("Player");
  g.transform().SetPosition(at);
  auto& zone = g.AddComponent<SphereCollider>();
  zone.isTrigger = true;
  zone.radius = reach;
  auto& player = g.AddComponent<PlayerComponent>();
  player.toucher = &g.AddComponent<TriggerListenerComponent>();
  game.Player = &player;
  return player;
}

}  // namespace test_support
