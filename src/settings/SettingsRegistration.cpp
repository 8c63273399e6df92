// The settings folder's classes, by their content names.
#include "settings/SettingsRegistration.h"

#include "engine/TypeRegistry.h"
#include "framework/GameSystemRegistration.h"
#include "settings/GameSettings.h"
#include "settings/HapticSetupSystem.h"
#include "settings/VibroPanelComponent.h"
#include "settings/VibroSetupButtonComponent.h"

// The strings are the names content refers to, so renaming one breaks content that uses it. Plain
// components go straight to the registry; game systems go through RegisterGameSystem.
void RegisterSettingsTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<VibroSetupButtonComponent>("VibroSetupButtonComponent");
  r.AddComponentType<VibroPanelComponent>("VibroPanelComponent");
  Tarvel::RegisterGameSystem<GameSettings>(r, "GameSettings");
  Tarvel::RegisterGameSystem<HapticSetupSystem>(r, "HapticSetupSystem");
}
