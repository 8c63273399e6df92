// The reflected fields of GameConfig. They stand beside the dropped-resource component rather
// than in data/: the reflection of a reference needs the complete class, and the records and
// configs of data/ include no component.
#include "data/GameConfig.h"

#include "player/DroppedResourceComponent.h"

void GameConfig::Fields(FieldVisitor& f) {
  Object::Fields(f);
  f("achievements", achievements);
  f("dailyQuests", dailyQuests);
  f("droppedResources", droppedResources);
  f("settlementGoal", settlementGoal);
  f("awayCredit", awayCredit);
}
