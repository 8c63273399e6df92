// DroppedItemTemplate: the item template of one resource type in a test's template store, built
// as the shipped Dropped_<type> templates are (a trigger sphere and the item) and registered as
// that type's entry of GameData.dictTypeDropped, where payments, harvests and the oven copy it.
#pragma once

#include "data/GameData.h"
#include "engine/EnumNames.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "player/DroppedResourceComponent.h"

namespace test_support {

inline DroppedResourceComponent& DroppedItemTemplate(Scene& templates, GameData& game, ResourceType type) {
  GameObject& g = templates.CreateObject("Dropped_" + EnumName(type));
  auto& collider = g.AddComponent<SphereCollider>();
  collider.isTrigger = true;
  collider.radius = 0.3f;
  auto& item = g.AddComponent<DroppedResourceComponent>();
  item.type = type;
  item.collider = &collider;
  game.dictTypeDropped[type] = &item;
  return item;
}

}  // namespace test_support
