/*
 * Follows GameData.Player to its toucher and returns the pointer even when the check fails, so
 * callers such as StorageSystem test it for null before adding listeners.
 */
#include "player/PlayerReach.h"

#include <string>

#include "data/GameData.h"
#include "engine/SetupCheck.h"
#include "player/PlayerComponent.h"
#include "player/TriggerListenerComponent.h"

TriggerListenerComponent* PlayerReach(const GameData& game, const Component& asker, std::string_view consequence,
                                      SourceLocation where) {
  TriggerListenerComponent* reach = game.Player ? game.Player->toucher.get() : nullptr;
  Expect(reach != nullptr, asker,
         "the player or its reach relay (toucher) is missing; " + std::string(consequence), where);
  return reach;
}
