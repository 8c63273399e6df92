// The reflected fields of GameConfig, apart from the header so that the header need not know
// the dropped-resource component.
#include "data/GameConfig.h"

#include "player/DroppedResourceComponent.h"

void GameConfig::Fields(FieldVisitor& f) {
  Object::Fields(f);
  f("achievements", achievements);
  f("dailyQuests", dailyQuests);
  f("droppedResources", droppedResources);
}
