// HapticKind: the kinds of pulse the haptics service plays, in the order the developer panel
// cycles through them. A small header of its own: gameplay records name a kind without pulling
// in the service.
#pragma once

#include "engine/EnumNames.h"

enum class HapticKind {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
  None,
};
ENUM_NAMES(HapticKind, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact,
           SoftImpact, None)

// The kind after `kind` in the order above; after None comes Selection again.
constexpr HapticKind NextHapticKind(HapticKind kind) {
  return kind == HapticKind::None ? HapticKind::Selection : static_cast<HapticKind>(static_cast<int>(kind) + 1);
}
