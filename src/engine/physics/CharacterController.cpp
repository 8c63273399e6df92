// CharacterController: collide and slide with Bullet capsule sweeps.
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace {
constexpr int kMaxSlides = 4;         // a corner takes two; more means the capsule is boxed in
constexpr int kMaxPushes = 4;         // iterations to leave solids the capsule was put into
constexpr float kMinMove = 1e-5f;     // shorter moves are not swept
constexpr float kMinApproach = 1e-3f; // of the cosine between a move and the surface it hits

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

ColliderGeometry CharacterController::Geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Capsule;
  g.center = center;
  g.radius = radius;
  g.height = height;
  g.axis = 1;
  g.upright = true;
  return g;
}

void CharacterController::Fields(FieldVisitor& f) {
  Collider::Fields(f);
  f("radius", radius);
  f("height", height);
  f("slopeLimit", slopeLimit);
  f("skinWidth", skinWidth);
}

void CharacterController::Move(glm::vec3 delta) {
  if (!world_) {
    Log::Warning("CharacterController.Move on '{}' ignored: the controller is disabled or its object inactive",
                 gameObject().name);
    return;
  }
  if (!Finite(delta)) {
    Log::Error("CharacterController.Move on '{}' ignored: the move ({}, {}, {}) is not a finite vector",
               gameObject().name, delta.x, delta.y, delta.z);
    return;
  }
  PhysicsWorld::Impl& m = *world_->impl_;
  m.Sync();
  PhysicsBody& self = *body_;
  const float skin = std::max(skinWidth, 0.0f);
  const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
  const glm::vec3 start = self.shape.center;
  glm::vec3 position = start;
  const bool empty = self.shape.empty;  // zero scale: moves freely, touches nothing

  // Put into a solid (spawned there, or a solid appeared around it): push out along the normals.
  for (int i = 0; i < kMaxPushes && !empty; ++i) {
    WorldShape here = self.shape;
    here.center = position;
    here.a += position - self.shape.center;
    here.b += position - self.shape.center;
    m.Candidates(here, 0.0f, m.candidates);
    float deepest = 0.0f;
    glm::vec3 push(0.0f);
    for (PhysicsBody* other : m.candidates) {
      if (other == &self || other->trigger || other->transform->IsChildOf(*self.transform)) continue;
      ShapeGap gap = Gap(here, self.bulletShape.get(), other->shape, other->bulletShape.get());
      if (gap.distance < deepest) {
        deepest = gap.distance;
        push = gap.normal * (skin - gap.distance);
      }
    }
    if (deepest >= 0.0f) break;
    position += push;
  }

  bool grounded = false;
  bool touchedBelow = false;
  glm::vec3 remaining = delta;
  glm::vec3 previousNormal(0.0f);
  for (int slide = 0; slide < kMaxSlides && !empty; ++slide) {
    float length = glm::length(remaining);
    if (length < kMinMove) break;
    glm::vec3 direction = remaining / length;
    // Sweep a skin further than the move, so that ending within the skin of a surface counts
    // as touching it.
    auto hit = m.SweepCapsule(self, position, position + direction * (length + skin));
    if (!hit) {
      position += remaining;
      break;
    }
    float approach = std::max(-glm::dot(direction, hit->normal), kMinApproach);
    // Stop where the gap along the surface normal is one skin wide.
    float travel = std::clamp(hit->distance - skin / approach, 0.0f, length);
    position += direction * travel;
    bool ground = hit->normal.y >= walkable;
    if (ground && direction.y < 0.0f) grounded = true;
    if (ground) touchedBelow = true;
    if (travel >= length) break;  // reached the end of the move within the skin of the surface

    glm::vec3 left = remaining - direction * travel;
    glm::vec3 normal = hit->normal;
    // A surface too steep to stand on is a wall: walking into it does not climb it.
    if (!ground && normal.y > 0.0f && delta.y <= 0.0f) {
      glm::vec3 flat(normal.x, 0.0f, normal.z);
      if (glm::length(flat) > 1e-4f) normal = glm::normalize(flat);
    }
    left -= normal * glm::dot(left, normal);
    // In a corner, sliding along the second surface would go back into the first: follow the
    // crease between them instead.
    if (slide > 0 && glm::dot(left, previousNormal) < 0.0f) {
      glm::vec3 crease = glm::cross(previousNormal, normal);
      float creaseLength = glm::length(crease);
      left = creaseLength > 1e-4f ? crease / creaseLength * glm::dot(left, crease / creaseLength) : glm::vec3(0.0f);
    }
    previousNormal = normal;
    remaining = left;
  }
  if (empty) position += delta;

  // A move with no vertical part keeps the controller grounded while it stands on something.
  if (delta.y == 0.0f && !grounded && !empty) {
    if (touchedBelow) {
      grounded = true;
    } else {
      float probe = skin + contactOffset();
      auto below = m.SweepCapsule(self, position, position - glm::vec3(0.0f, probe, 0.0f));
      grounded = below && below->normal.y >= walkable;
    }
  }
  grounded_ = grounded;

  glm::vec3 moved = position - start;
  if (moved != glm::vec3(0.0f)) transform().SetPosition(transform().position() + moved);

  const Time& time = engine().time();
  if (time.frameCount() != lastMoveFrame_) {
    lastMoveFrame_ = time.frameCount();
    frameMotion_ = glm::vec3(0.0f);
  }
  frameMotion_ += moved;
  float dt = time.inFixedStep() ? time.fixedDeltaTime() : time.deltaTime();
  velocity_ = dt > 0.0f ? frameMotion_ / dt : glm::vec3(0.0f);
}
