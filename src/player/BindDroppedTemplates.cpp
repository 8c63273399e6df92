// Registering the dropped-item templates by resource type.
#include "player/BindDroppedTemplates.h"

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "engine/EnumNames.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "player/DroppedResourceComponent.h"

void BindDroppedTemplates(GameData& game, const GameConfig& config) {
  for (DroppedResourceComponent* dropped : config.droppedResources) {
    if (!dropped) {
      Log::Error("GameConfig: an entry of 'droppedResources' is empty");
      continue;
    }
    // An insertion leaves an existing entry alone and reports false, so the order of the list
    // decides which template serves a type. Running this again on the same GameData would report
    // its templates as duplicates.
    if (!game.dictTypeDropped.emplace(dropped->type, dropped).second)
      Log::Error("GameConfig: 'droppedResources' has two templates of type {} ('{}' is left out)",
                 EnumName(dropped->type), dropped->gameObject().name);
  }
}
