// My: the game's small shared helpers: random ranges on the engine's seeded source, delayed
// calls, parabolic flights of items, grid slots of piles, box containment and greying of UI.
// Random draws and tweens go through the running engine (Engine::Current()).
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/tween/Ease.h"

class Object;
class Transform;
class BoxCollider;

class My {
 public:
  // Uniform in [min, max], both included (min may be above max).
  static float Ran(float min, float max);
  // Uniform in [min, max), max excluded.
  static int Ran(int min, int max);
  // Drawn in the order x, y, z.
  static glm::vec3 RandomVector3(float xMin, float xMax, float yMin, float yMax, float zMin, float zMax);
  // A random unit direction whose z leans toward 0.
  static glm::vec3 RandomVector3();

  // Calls onComplete after `time` seconds of game time, unless `owner` is destroyed first;
  // killing tweens of an object does not cancel it.
  static void Wait(const Object& owner, float time, std::function<void()> onComplete);

  // The point at t of a straight line from start to end bulging by width (x), height (y) and
  // depth (z), fully at t = 0.5 and not at all at t = 0 and 1.
  static glm::vec3 Parabola(glm::vec3 start, glm::vec3 end, float width, float height, float depth, float t);

  // Flies obj along an arc to the target's position, read anew at every step. Kills the tweens
  // targeting obj first (not the arc, which has no kill target). The flight belongs to owner
  // (usually the component whose onComplete it calls): it stops silently, onComplete included,
  // if the owner, obj or the target is destroyed on the way. `rect` (a start taken from the
  // screen) is not used by the game and is ignored.
  static void ParaMove(const Object& owner, Transform& obj, Transform& target, float time,
                       std::function<void()> onComplete, float width, float height, float depth, bool rect = false,
                       EaseType ease = EaseType::Linear);
  // The same to a fixed world point.
  static void ParaMove(const Object& owner, Transform& obj, glm::vec3 point, float time,
                       std::function<void()> onComplete, float width, float height, float depth, bool rect = false,
                       EaseType ease = EaseType::Linear);
  // The same in obj's parent space, to a local point.
  static void ParaMoveLocal(const Object& owner, Transform& obj, glm::vec3 point, float time,
                            std::function<void()> onComplete, float width, float height, float depth,
                            EaseType ease = EaseType::Linear);

  // Whether a world point lies inside the box (its faces included).
  static bool IsInsideBounds(glm::vec3 worldPos, const BoxCollider& bc);

  // Sets "_EffectAmount" (1 grey, 0 normal) on the material of every active image below target.
  static void GrayUI(Transform& target, bool gray);

  // The local offset of slot `index` in a pile of rows x columns layers: x first, then z, then up.
  static glm::vec3 RowColumn(int index, int rows, int columns, glm::vec3 offset);
};
