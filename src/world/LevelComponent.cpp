// The level root's reflected lists.
#include "world/LevelComponent.h"

#include "engine/Reflection.h"
#include "player/OutsideEnviromentComponent.h"
#include "player/ResourceComponent.h"

// Writes the base component's fields and then the level's two pointer lists through one visitor.
void LevelComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("enviroments", enviroments);
  f("reses", reses);
}
