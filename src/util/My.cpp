/*
 * Draws random values, delays calls, flies objects along arcs and does small layout and box sums.
 * The three flights differ only in their `place` callback: each notes the start, then Fly runs a
 * timer from 0 to 1 and hands its eased value to `place`, which asks Parabola for the position.
 * Random draws share the engine's one generator, so adding or dropping a draw shifts the results
 * of later ones.
 */
#include "util/My.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/graphics/Material.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"

float My::Ran(float min, float max) { return Engine::Current().random().Range(min, max); }

int My::Ran(int min, int max) { return Engine::Current().random().Range(min, max); }

glm::vec3 My::RandomVector3(float xMin, float xMax, float yMin, float yMax, float zMin, float zMax) {
  float x = Ran(xMin, xMax);
  float y = Ran(yMin, yMax);
  float z = Ran(zMin, zMax);
  return {x, y, z};
}

glm::vec3 My::RandomVector3() {
  float x = Ran(-1.0f, 1.0f);
  float y = Ran(-1.0f, 1.0f);
  float r = Ran(-1.0f, 1.0f);
  // The second bound is itself random and may be negative: r = -0.4 draws z between -0.4 and 0.
  // This nesting is what pulls z toward 0, at the cost of a fourth draw.
  float z = Ran(0.0f, r);
  glm::vec3 v(x, y, z);
  float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.0f);  // a zero vector normalises to zero
}

void My::Wait(const Object& owner, float time, std::function<void()> onComplete) {
  DOVirtualDelayedCall(owner, time, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

glm::vec3 My::Parabola(glm::vec3 start, glm::vec3 end, float width, float height, float depth, float t) {
  float c = std::clamp(t, 0.0f, 1.0f);
  // With an easing that overshoots, the line stops at the end but the bulge goes on: t = 1.2 gives
  // b = 4.8 - 5.76 = -0.96, nearly a full bulge the other way.
  float b = 4.0f * t - 4.0f * t * t;  // from the unclamped t
  return {start.x + (end.x - start.x) * c + width * b, start.y + (end.y - start.y) * c + height * b,
          start.z + (end.z - start.z) * c + depth * b};
}

namespace {

// The arc shared by the three flights: `place` sets the position for a timer value. The arc
// belongs to owner and is guarded by obj (and the target, for a flight to a moving target).
void Fly(const Object& owner, Transform& obj, float time, std::function<void()> onComplete, EaseType ease,
         std::function<void(float)> place, Object* alsoNeeded) {
  DOKill(obj, false);
  auto& arc = DOVirtualFloat(owner, 0.0f, 1.0f, time, place).SetEase(ease).SetLink(obj);
  if (alsoNeeded) arc.SetLink(*alsoNeeded);
  // The final place(1) comes after onComplete and overrides any position set there. In a local
  // flight it writes a local position, so if onComplete gives obj a new parent, the point is read
  // in that parent's space.
  arc.OnComplete([onComplete = std::move(onComplete), place, &obj] {
    if (onComplete) onComplete();
    if (obj.alive()) place(1.0f);  // the timer ends at 1; onComplete may have moved obj
  });
}

}  // namespace

void My::ParaMove(const Object& owner, Transform& obj, Transform& target, float time,
                  std::function<void()> onComplete, float width, float height, float depth, bool /*rect*/,
                  EaseType ease) {
  // Taken once before the flight, because obj's own position changes at every step.
  glm::vec3 start = obj.position();
  Fly(owner, obj, time, std::move(onComplete), ease,
      [&obj, &target, start, width, height, depth](float t) {
        obj.SetPosition(Parabola(start, target.position(), width, height, depth, t));
      },
      &target);
}

void My::ParaMove(const Object& owner, Transform& obj, glm::vec3 point, float time,
                  std::function<void()> onComplete, float width, float height, float depth, bool /*rect*/,
                  EaseType ease) {
  glm::vec3 start = obj.position();
  Fly(owner, obj, time, std::move(onComplete), ease,
      [&obj, point, start, width, height, depth](float t) {
        obj.SetPosition(Parabola(start, point, width, height, depth, t));
      },
      nullptr);
}

void My::ParaMoveLocal(const Object& owner, Transform& obj, glm::vec3 point, float time,
                       std::function<void()> onComplete, float width, float height, float depth, EaseType ease) {
  glm::vec3 start = obj.localPosition();
  Fly(owner, obj, time, std::move(onComplete), ease,
      [&obj, point, start, width, height, depth](float t) {
        obj.SetLocalPosition(Parabola(start, point, width, height, depth, t));
      },
      nullptr);
}

bool My::IsInsideBounds(glm::vec3 worldPos, const BoxCollider& bc) {
  glm::vec3 local = bc.transform().InverseTransformPoint(worldPos);
  // Shifts the box to span 0 to size. Inside, both clamps leave `a` unchanged and low equals high;
  // outside they differ: for size 2 about centre 0, local x = 1.5 gives a = 2.5, low 2.5 and high
  // 2.
  glm::vec3 a = local - bc.center + bc.size / 2.0f;
  glm::vec3 low = glm::max(glm::vec3(0.0f), a);
  glm::vec3 high = glm::min(a, bc.size);
  // The engine's approximate vector equality: the difference's squared length below 1e-10.
  glm::vec3 d = low - high;
  return glm::dot(d, d) < 9.99999944e-11f;
}

void My::GrayUI(Transform& target, bool gray) {
  for (Image* image : target.gameObject().GetComponentsInChildren<Image>(false))
    if (image->material) image->material->SetFloat("_EffectAmount", gray ? 1.0f : 0.0f);
}

glm::vec3 My::RowColumn(int index, int rows, int columns, glm::vec3 offset) {
  // `rows` counts the slots along x and `columns` those along z; both must be above zero. With 2
  // and 3, index 7 gives layer 1, column 1, row 0: one step along x, one up.
  float layer = std::floor(static_cast<float>(index) / static_cast<float>(rows * columns));
  int column = index % rows;
  int row = (index / rows) % columns;
  return {offset.x * static_cast<float>(column), offset.y * layer, offset.z * static_cast<float>(row)};
}
