// CampSounds: the player's warmth and its distance to each lit fire.
#include "buildings/CampSounds.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "buildings/CampfireComponent.h"
#include "data/GameData.h"
#include "engine/audio/Audio.h"
#include "player/CharFreezingComponent.h"
#include "player/PlayerComponent.h"

float CrackleLevel(int level, float distance) {
  if (level < 1 || !std::isfinite(distance)) return 0.0f;
  const float near = std::clamp(1.0f - (distance - kCrackleNear) / (kCrackleFar - kCrackleNear), 0.0f, 1.0f);
  // A bigger fire is a little louder; the fall-off is steeper than linear, as a fire sounds.
  const float size = 0.7f + 0.1f * static_cast<float>(std::min(level, CampfireComponent::kTopLevel) - 1);
  return size * near * near;
}

void HearTheCamp(Audio& audio, const GameData& game) {
  const PlayerComponent* player = game.Player.get();
  if (!player) return;
  const CharFreezingComponent* warmth = player->freezing.get();
  audio.SetWarmth(warmth && !warmth->campfires.empty() ? 1.0f : 0.0f);
  const glm::vec3 at = player->transform().position();
  for (const Ref<CampfireComponent>& fire : game.campFires) {
    if (!fire || !fire->data) continue;
    glm::vec3 offset = fire->transform().position() - at;
    offset.y = 0.0f;
    audio.HearCrackle(CrackleLevel(fire->data->level, glm::length(offset)));
  }
}
