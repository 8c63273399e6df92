/*
 * Forwards a pulse to the current backend, stopping None here.
 */
#include "engine/haptics/Haptics.h"

void Haptics::Play(HapticKind kind) {
  if (kind == HapticKind::None) return;
  backend_->Play(kind);
}
