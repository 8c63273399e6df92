// The framework's component classes, by the names content files use.
#include "framework/FrameworkTypes.h"

#include "engine/TypeRegistry.h"
#include "framework/Bootstrap.h"
#include "framework/CameraInstaller.h"
#include "framework/CollisionListener.h"
#include "framework/GameStateComponent.h"
#include "framework/GameStateInstaller.h"
#include "framework/GameSystemRegistration.h"
#include "framework/GameUIScreen.h"
#include "framework/InjectionsInstaller.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/PlayerGameData.h"
#include "framework/PlumeauHelper.h"
#include "framework/SaveWarning.h"
#include "framework/UIManager.h"
#include "framework/UIScreen.h"

// Fills the shared TypeRegistry with the framework's components, pairing each class with the
// string that content files give as its type. The strings are independent of the C++ names, so a
// class can be renamed freely, while changing a string breaks content that still uses the old one.
void RegisterFrameworkTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<Tarvel::Bootstrap>("Bootstrap");
  r.AddComponentType<Tarvel::GameStateComponent>("GameStateComponent");
  r.AddComponentType<Tarvel::GameStateInstaller>("GameStateInstaller");
  r.AddComponentType<Tarvel::PlayerDataInstaller>("PlayerDataInstaller");
  r.AddComponentType<Tarvel::InjectionsInstaller>("InjectionsInstaller");
  r.AddComponentType<Tarvel::CameraInstaller>("CameraInstaller");
  r.AddComponentType<Tarvel::UIScreen>("UIScreen");
  r.AddComponentType<Tarvel::GameUIScreen>("GameUIScreen");
  r.AddComponentType<Tarvel::UIManager>("UIManager");
  r.AddComponentType<Tarvel::CollisionListener>("CollisionListener");
  r.AddComponentType<PlumeauHelper>("PlumeauHelper");
  r.AddComponentType<Tarvel::SaveWarning>("SaveWarning");
  // A game system registers through this helper because GameState looks up the callbacks recorded
  // for its class; without a record it logs an error and gives the system every callback.
  Tarvel::RegisterGameSystem<Tarvel::PlayerGameData>(r, "PlayerGameData");
}
