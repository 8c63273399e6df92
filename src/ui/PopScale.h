// The pop of a refreshed bed or furnishing: from a flattened scale up past full size and back.
#pragma once

#include <glm/vec3.hpp>

class Transform;

// Sets `from`, then tweens to 1.25 over 0.25 s and to 1 over 0.25 s (owned by the transform).
void PopScale(Transform& transform, glm::vec3 from);
