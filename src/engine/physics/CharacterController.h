// CharacterController: an upright capsule moved by game code. Move slides along solid colliders
// and never passes through them; triggers never block it (they report at the next physics step).
// It applies no gravity of its own: the game adds PhysicsWorld::gravity to its moves.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

class CharacterController final : public Collider {
 public:
  float radius = 0.5f;       // scaled by the larger of the world scale's x and z
  float height = 2.0f;       // end to end, caps included; scaled by the world scale's y
  float slopeLimit = 45.0f;  // degrees: steeper surfaces are walls, not ground
  float skinWidth = 0.08f;   // the gap kept between the capsule and what it stands on or walks into

  CharacterController() { SetMovingBody(true); }

  // Moves the object by `delta` world units as far as solid colliders allow, sliding along what
  // it hits (a wall stops the part of the move that goes into it). Call it from Update or
  // FixedUpdate; it does nothing on a disabled controller.
  void Move(glm::vec3 delta);
  // After the last Move: its downward part was blocked by walkable ground, or, for a move with
  // no vertical part, walkable ground lies within the skin below the capsule.
  bool isGrounded() const { return grounded_; }
  // What the moves of the last frame that moved achieved, per second.
  glm::vec3 velocity() const { return velocity_; }

  ColliderGeometry Geometry() const override;
  bool reportsAsTrigger() const override { return false; }  // a controller is always solid
  float contactOffset() const override { return skinWidth + 0.01f; }
  void Fields(FieldVisitor& f) override;

 private:
  bool grounded_ = false;
  glm::vec3 velocity_{0.0f};
  glm::vec3 frameMotion_{0.0f};  // the moves of frame lastMoveFrame_ so far
  uint64_t lastMoveFrame_ = UINT64_MAX;
};
