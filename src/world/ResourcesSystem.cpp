// Node set-up by type and the drops of each strike.
#include "world/ResourcesSystem.h"

#include "data/GameData.h"
#include "data/ResourcesConfig.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/DroppedResourceComponent.h"
#include "player/ResourceComponent.h"
#include "player/SignalHarvest.h"
#include "world/LevelComponent.h"

// Prepares the resource nodes listed by the level and answers harvest signals with dropped items.
// OnInit registers each listed node under its transform and gives it the numbers for its type,
// then subscribes Harvest. Harvest looks up the drop template by the node's type, so set-up and
// drops both depend on that one field.
void ResourcesSystem::OnInit() {
  if (!game->level) {
    Log::Error("ResourcesSystem on '{}': no level is loaded, so there are no resource nodes", gameObject().name);
  } else {
    for (ResourceComponent* node : game->level->reses) {
      // Empty list entries are passed over without a log line.
      if (!node) continue;
      if (!game->dictTransRes.Add(node->transform(), *node)) {
        Log::Error("ResourcesSystem: the resource node '{}' is listed twice in the level; the level "
                   "is malformed (run the level preparation again)",
                   node->gameObject().name);
        // The first entry has already set this node up, so a repeat must not reach PreStart again.
        continue;
      }
      const ResourcesConfig& c = *resources;
      switch (node->type) {
        case ResourceType::wood:
          node->PreStart(c.woodHealth, c.woodResesCount, c.woodRespawnTime, c.woodRespawnTimeInHot);
          break;
        case ResourceType::stone:
          node->PreStart(c.stoneHealth, c.stoneResesCount, c.stoneRespawnTime, c.stoneRespawnTimeInHot);
          break;
        // Wheat nodes take their numbers from the corn fields of the config.
        case ResourceType::wheat:
          node->PreStart(c.cornHealth, c.cornResesCount, c.cornRespawnTime, c.cornRespawnTimeInHot);
          break;
        default:
          Log::Error("ResourcesSystem: the resource node '{}' is of type {}, which no node can be; "
                     "it stays without health and gives nothing",
                     node->gameObject().name, EnumName(node->type));
          break;
      }
    }
  }
  // Outside the else, so the listener is added even when no level is loaded.
  Signals::Get<SignalHarvest>().AddListener(*this,
                                            [this](ResourceComponent* res, int32_t count) { Harvest(res, count); });
}

void ResourcesSystem::Harvest(ResourceComponent* res, int32_t count) {
  if (!res || count <= 0) return;
  auto found = game->dictTypeDropped.find(res->type);
  // A type that is missing and a type with a null template are handled alike, before the
  // dereference below.
  if (found == game->dictTypeDropped.end() || !found->second) {
    Log::Error("ResourcesSystem: GameConfig.droppedResources has no template of type {}; the {} "
               "resources of '{}' are not dropped",
               EnumName(res->type), count, res->gameObject().name);
    return;
  }
  const glm::vec3 from = res->transform().position();
  // One separate copy per item: a count of 3 makes three objects, all starting from the same
  // point.
  for (int32_t i = 0; i < count; ++i)
    engine().Instantiate(*found->second).FlyToGround(from, *game, 1.5f);
}
