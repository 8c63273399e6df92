// Queries against the physics world: rays, sphere overlaps and the capsule sweeps of
// character controllers. Each brings the mirror up to date first, as transforms may have moved
// since the last step.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Transform.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace {
// Rays this long stand for "no limit".
constexpr float kLongestRay = 1e5f;

// The target is a set of bits, and a body counts as either a trigger or a solid, never both.
bool Wanted(const PhysicsBody& body, QueryTarget target) {
  auto bit = static_cast<uint8_t>(body.trigger ? QueryTarget::Triggers : QueryTarget::Solids);
  return (static_cast<uint8_t>(target) & bit) != 0;
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, QueryTarget target)
      : ClosestRayResultCallback(from, to), target(target) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Wanted(*BodyOf(proxy), target); }
  QueryTarget target;
};

struct BoundsCallback : btBroadphaseAabbCallback {
  // Appends to the caller's vector without clearing or filtering it; Candidates does both.
  explicit BoundsCallback(std::vector<PhysicsBody*>& out) : out(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    out.push_back(BodyOf(proxy));
    return true;
  }
  std::vector<PhysicsBody*>& out;
};

// The nearest solid in the way of a swept capsule, skipping the capsule's own hierarchy and
// surfaces it moves away from or along (so that it can leave what it touches).
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  // The two ends must differ, since the direction is their difference normalized.
  SweepCallback(const PhysicsBody& self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(self), direction((to - from).normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsBody* body = BodyOf(proxy);
    // Descendants are skipped so that colliders carried below the controller's object don't block
    // it.
    return body != &self && !body->trigger && !body->transform->IsChildOf(*self.transform);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Falling along (0, -1, 0) onto a floor with normal (0, 1, 0) gives -1 and counts; walking
    // along that floor gives 0 and is skipped. Returning before the base call leaves the closest
    // fraction as it was, so a solid further on can still be the hit.
    if (normal.dot(direction) > -1e-4f) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  const PhysicsBody& self;
  btVector3 direction;
};
}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                QueryTarget target) {
  float length = glm::length(direction);
  // Written as negated comparisons so that NaN is rejected along with zero and negative values.
  if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
  // An infinite distance passes the check above and is cut here, keeping the ray's end finite.
  maxDistance = std::min(maxDistance, kLongestRay);
  Impl& m = *impl_;
  m.Sync();
  btVector3 from = ToBt(origin);
  // Normalizing makes the ray exactly maxDistance long whatever the direction's length, so the hit
  // fraction converts straight to world units: 0.25 of a ray of 10 is 2.5.
  btVector3 to = ToBt(origin + direction / length * maxDistance);
  RayCallback callback(from, to, target);
  m.world.rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  RaycastHit hit;
  hit.collider = BodyOf(callback.m_collisionObject)->collider;
  hit.point = ToGlm(callback.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
  hit.distance = callback.m_closestHitFraction * maxDistance;
  return hit;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, QueryTarget target) {
  std::vector<Collider*> out;
  if (!(radius > 0.0f)) return out;
  Impl& m = *impl_;
  m.Sync();
  WorldShape sphere = SphereShape(center, radius);
  // m.candidates is a scratch list shared with CharacterController::Move, so its contents last
  // only until the next use.
  m.Candidates(sphere, 0.0f, m.candidates);
  std::erase_if(m.candidates, [&](const PhysicsBody* b) {
    // A gap of exactly zero still counts as overlap. The sphere needs no Bullet shape, because Gap
    // solves a sphere against each kind without the GJK solver.
    return !Wanted(*b, target) || Gap(sphere, nullptr, b->shape, b->bulletShape.get()).distance > 0.0f;
  });
  // The broadphase reports bodies in an order of its own; sorting by id makes the result
  // repeatable.
  std::sort(m.candidates.begin(), m.candidates.end(),
            [](const PhysicsBody* a, const PhysicsBody* b) { return a->id < b->id; });
  for (PhysicsBody* b : m.candidates) out.push_back(b->collider);
  return out;
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
  // An unregistered collider, or one held by another world, touches nothing here. The answer comes
  // from recorded pairs, with no Sync, so moves since they were recorded don't show.
  if (a.world_ != this || b.world_ != this) return false;
  return impl_->Touching(Impl::Key(a.id_, b.id_));
}

size_t PhysicsWorld::colliderCount() const { return impl_->slots.size(); }
size_t PhysicsWorld::contactCount() const { return impl_->contacts.size(); }

// A coarse pass by bounds only: triggers and the asking body itself may be among the results, so
// callers filter them and measure with Gap. It doesn't sync, so callers must do that first.
void PhysicsWorld::Impl::Candidates(const WorldShape& shape, float inflate, std::vector<PhysicsBody*>& out) {
  out.clear();
  if (shape.empty) return;
  btVector3 lo, hi;
  ShapeBounds(shape, inflate, lo, hi);
  BoundsCallback callback(out);
  broadphase.aabbTest(lo, hi, callback);
  // The broadphase answers with fattened bounds: keep the bodies whose own bounds meet.
  std::erase_if(out, [&](const PhysicsBody* b) {
    const btBroadphaseProxy* p = b->object.getBroadphaseHandle();
    return !TestAabbAgainstAabb2(lo, hi, p->m_aabbMin, p->m_aabbMax);
  });
}

// Relies on Move having synced, and starts from the position Move is working out rather than the
// body's mirrored one.
std::optional<SweepHit> PhysicsWorld::Impl::SweepCapsule(const PhysicsBody& capsule, glm::vec3 from, glm::vec3 to) {
  if (!capsule.bulletShape || capsule.shape.empty) return std::nullopt;
  // No rotation is needed, as controllers' capsules stay upright.
  btTransform start(btQuaternion::getIdentity(), ToBt(from));
  btTransform end(btQuaternion::getIdentity(), ToBt(to));
  SweepCallback callback(capsule, start.getOrigin(), end.getOrigin());
  world.convexSweepTest(capsule.bulletShape.get(), start, end, callback);
  if (!callback.hasHit()) return std::nullopt;
  SweepHit hit;
  hit.body = BodyOf(callback.m_hitCollisionObject);
  // Distance runs along the sweep, not along the normal. For a move of 1 with skin 0.08 the sweep
  // is 1.08 long; a fraction of 0.5 gives 0.54, and Move stops at 0.46 if it meets the surface
  // head on.
  hit.distance = callback.m_closestHitFraction * glm::length(to - from);
  hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
  return hit;
}
