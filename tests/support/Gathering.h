// What a player does to fill the bag, for the end-to-end tests: find the nearest standing node
// of a kind, walk up to it, stand still while the harvester strikes, then walk over what fell.
// Everything goes through GameRun's finger, so the session replays.
#pragma once

#include <algorithm>
#include <limits>

#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "framework/Bootstrap.h"
#include "player/BagCapacity.h"
#include "player/DroppedResourceComponent.h"
#include "player/HarvesterComponent.h"
#include "player/PlayerComponent.h"
#include "player/ResourceComponent.h"
#include "support/GameRun.h"
#include "world/LevelComponent.h"

namespace test_support {

// The nearest node of `type` that still gives something (not felled), or null.
inline ResourceComponent* NearestNode(GameRun& run, ResourceType type) {
  ResourceComponent* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  const glm::vec3 from = run.CharacterPosition();
  for (ResourceComponent* node : run.game().level->reses) {
    if (!node || node->type != type || node->dead) continue;
    const float d = FlatDistance(node->transform().position(), from);
    if (d < best) best = d, nearest = node;
  }
  return nearest;
}

inline bool InReach(GameRun& run, const ResourceComponent& node) {
  const auto& reach = run.character().harvester->reses;
  return std::find(reach.begin(), reach.end(), &node) != reach.end();
}

// The nearest item of `type` lying (or still falling) within `within` of the character.
inline DroppedResourceComponent* NearestItem(GameRun& run, ResourceType type, float within) {
  DroppedResourceComponent* nearest = nullptr;
  float best = within;
  for (const auto& [transform, item] : run.game().dictTransDropped) {
    const float d = FlatDistance(transform->position(), run.CharacterPosition());
    if (item && item->type == type && d < best) best = d, nearest = item.get();
  }
  return nearest;
}

// Walks over every item of `type` within a few steps, as a player gathers what fell out of
// reach; then waits for the last flight into the bag.
inline void PickUpAround(GameRun& run, ResourceType type) {
  for (int item = 0; item < 12 && BagHasRoom(*run.bootstrap().playerConfig, run.player()); ++item) {
    Ref<DroppedResourceComponent> target = NearestItem(run, type, 6.0f);
    if (!target) break;
    const glm::vec3 at = target->transform().position();
    run.WalkTo(at, [&] { return !target || target->catched; }, 60 * 5);
  }
  run.Frames(60);
}

// Harvests the nearest nodes of `type` until the bag holds `count` of it or is full; false if
// the budget of nodes ran out first.
inline bool Gather(GameRun& run, ResourceType type, float count, int maxNodes = 8) {
  auto enough = [&] {
    return run.player().reses[type] >= count || !BagHasRoom(*run.bootstrap().playerConfig, run.player());
  };
  for (int n = 0; n < maxNodes && !enough(); ++n) {
    ResourceComponent* node = NearestNode(run, type);
    if (!node) return false;
    if (!run.WalkTo(node->transform().position(), [&] { return InReach(run, *node); }, 60 * 30)) return false;
    run.Until([&] { return node->dead || enough(); }, 10.0);
    PickUpAround(run, type);
  }
  return enough();
}

}  // namespace test_support
