// The reflected shared fields of every game system, and its save request.
#include "framework/GameSystem.h"

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "data/ResourcesConfig.h"
#include "data/TraderConfig.h"
#include "data/WorkersConfig.h"
#include "engine/Reflection.h"

namespace Tarvel {

// A derived system that adds fields of its own calls this first, as GameSystemWithScreen does; a
// shared field missing from this list could not be set by injection.
void GameSystem::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("player", player);
  f("config", config);
  f("game", game);
  f("resources", resources);
  f("playerConfig", playerConfig);
  f("trader", trader);
  f("workers", workers);
}

void GameSystem::RequestSave() const {
  if (game) game->RequestSave();
}

}  // namespace Tarvel
