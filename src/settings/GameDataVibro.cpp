// GameData::Vibro, the gameplay entry to the named haptic pulses, lives with the pulses.
#include "data/GameData.h"
#include "settings/HapticSetupSystem.h"

void GameData::Vibro(const std::string& Name, HapticKind type, float cd) {
  if (HapticSetupSystem* haptics = HapticSetupSystem::instance.get()) haptics->Haptic(Name, type, cd);
}
