// Binding and preparing the character.
#include "player/PlayerSet.h"

#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "player/PlayerComponent.h"

void PlayerSet(GameData& game, PlayerData& player, Scene& scene) {
  auto* character = scene.FindObjectOfType<PlayerComponent>();
  // Assigned before the null check, so a scene without a character clears the reference, and
  // before PreStart, whose parts receive this same GameData.
  game.Player = character;
  if (!character) {
    Log::Error("FinalizeLoading: the scene has no active PlayerComponent; there is no character to play");
    return;
  }
  character->PreStart(&game, &player);
}
