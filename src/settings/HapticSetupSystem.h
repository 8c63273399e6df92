// HapticSetupSystem: the named haptic pulses. Gameplay asks for a pulse by name
// (GameData::Vibro); the first request of a name makes its row on the developer panel and fixes
// its kind and cooldown; a pulse plays when vibration is switched on and the name's cooldown is
// over. The cooldowns count down every frame while the system's object is active, whatever the
// game state.
//
// NOTE: `instance` is one of the game's named singletons: gameplay reaches the pulses through it.
// It reads empty once the scene that holds the system is gone.
#pragma once

#include <map>
#include <string>

#include "engine/haptics/HapticKind.h"
#include "framework/GameSystem.h"

class FinalizeLoading;
class VibroPanelComponent;
class VibroSetupButtonComponent;

class HapticSetupSystem : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // VibroOn is set by the first launch there

  static inline Ref<HapticSetupSystem> instance;
  Ref<VibroSetupButtonComponent> ButtonPrefab;  // the template of one row
  std::map<std::string, Ref<VibroSetupButtonComponent>> dictNameButton;
  Ref<VibroPanelComponent> screen;  // found at OnInit

  void OnInit() override;
  // Makes the name's row on its first request, then pulses if vibration is on.
  void Haptic(const std::string& Name, HapticKind type, float cd);
  // A new row for the name, below the rows already on the panel.
  void AddHaptic(const std::string& Name, HapticKind type, float cd);

  void Update() override;
  void Fields(FieldVisitor& f) override;
};
