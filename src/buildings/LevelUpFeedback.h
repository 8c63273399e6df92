// LevelUpFeedback: what the player feels at a building's level-up, on top of the building's own
// animation: a burst at the building, a short camera shake that dies out, the character's
// celebration (and the workers', through SignalLevelUp) and a strong haptic pulse. Shared by the
// campfires and the house.
#pragma once

#include <glm/vec3.hpp>

class GameData;
class ParticleEffect;

inline constexpr float kLevelUpShakeTime = 0.5f;        // seconds
inline constexpr float kLevelUpShakeMagnitude = 0.25f;  // world units at the start
inline constexpr const char* kLevelUpHaptic = "Level Up";

// `burst` (may be null) is moved to `at`, spread over `spread` world units and played.
void PlayLevelUpFeedback(GameData* game, ParticleEffect* burst, glm::vec3 at, float spread);
