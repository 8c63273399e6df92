// Collecting a declared state's systems from the scene hierarchy.
#include "framework/GameStateComponent.h"

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "framework/TypeNames.h"

namespace Tarvel {

// Walks the object's hierarchy into a list of game systems and builds a GameState whose run order
// is the order of that walk. Each CreateState call replaces the held state, so pointers to the
// earlier one do not follow; GetState builds only when none is held.
std::shared_ptr<GameState> GameStateComponent::CreateState() {
  std::vector<IGameSystem*> systems;
  GetSystemsRecursively(systems, transform());
  state = std::make_shared<GameState>(id, systems);
  systemNames.clear();
  for (IGameSystem* s : systems) systemNames.push_back(ShortTypeName(typeid(*s)));
  return state;
}

std::shared_ptr<GameState> GameStateComponent::GetState() {
  if (!state) CreateState();
  return state;
}

void GameStateComponent::GetSystemsRecursively(std::vector<IGameSystem*>& systems, Transform& node) const {
  GameObject& object = node.gameObject();
  // Ends the whole branch: with A active, B inactive below it and C active below B, only A's
  // system is collected.
  if (!object.activeSelf()) return;
  if (IGameSystem* system = object.GetComponent<IGameSystem>()) systems.push_back(system);
  for (Transform* child : node.children()) GetSystemsRecursively(systems, *child);
}

void GameStateComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("id", id);
  f("useAdditionalStates", useAdditionalStates);
  f("additionalStatesInTheBegining", additionalStatesInTheBegining);
  f("additionalStatesInTheEnd", additionalStatesInTheEnd);
  f("systemNames", systemNames);
}

}  // namespace Tarvel
