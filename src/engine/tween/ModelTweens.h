// Tween shortcuts for the look of a Model: they move its parts (model space), never its
// Transform, so colliders on the same object stay where they are and play is unchanged. Each
// has the model as its owner and kill target: DOKill(model, true) settles a running one.
#pragma once

#include <glm/vec3.hpp>

#include "engine/tween/Shortcuts.h"

class Model;

// Rocks every part about its own origin by up to `degrees` (Euler) and settles back.
Tween& DOPunchPartsRotation(Model& model, glm::vec3 degrees, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
// Squashes every part's scale by the fractions `punch` and settles back.
Tween& DOPunchPartsScale(Model& model, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Grows every part from `from` times its scale now to its scale now.
Tweener<float>& DOPartsScaleFrom(Model& model, float from, float duration);
