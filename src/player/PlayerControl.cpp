// PlayerControl: turning, speed, walking, falling, run distance and the walk animation.
#include "player/PlayerControl.h"

#include <algorithm>
#include <cassert>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/Transform.h"
#include "engine/graphics/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/BagCapacity.h"
#include "player/CharacterFollower.h"
#include "player/PlayerComponent.h"

namespace {
// Normalised linear interpolation along the shorter arc.
glm::quat Nlerp(glm::quat from, glm::quat to, float t) {
  // q and -q are the same rotation; a negative dot means the blend would take the long way round,
  // so one end is negated.
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(from * (1.0f - t) + to * t);
}

// Keeps a rate times dt from overshooting its target: a 0.5 s frame at BrakeSmooth 3 gives 1.5,
// which becomes 1 and lands exactly on it.
float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void PlayerControl::OnInit() {
  assert(game && "PlayerControl needs the injected GameData");
  if (!Expect(game->Player != nullptr, *this, "GameData.Player is not set; level finalisation must initialise before PlayerControl"))
    return;
  // A child of the player at offset zero, so LookAt aims from the character's own position.
  GameObject& object = engine().scene().CreateObject("Looker", &game->Player->transform());
  object.transform().SetLocalPosition(glm::vec3(0.0f));
  looker = &object.transform();
}

void PlayerControl::OnUpdate() {
  assert(game && player && playerConfig && "PlayerControl needs the injected records");
  if (CharacterFollower* arrow = game->TutorialArrow.As<CharacterFollower>()) arrow->Upd();
  PlayerComponent* character = game->Player.get();
  if (!character) return;

  bool move = glm::length(game->Joystick) > 0.0f;
  character->Upd(move);
  if (!character->Char) return;  // PreStart has reported it
  CharacterController& controller = *character->Char;
  // Runs ahead of the speed lookup, so a character whose speed level has no row still falls.
  Falling();

  float dt = engine().time().deltaTime();
  Transform& body = character->transform();
  // The move test also protects normalize, which has no valid result for a zero stick.
  if (move && looker) {
    looker->LookAt(looker->position() + glm::normalize(game->Joystick));
    body.SetRotation(Nlerp(body.rotation(), looker->rotation(), Clamp01(dt * RotationSmooth)));
  }

  int32_t level = player->speedLevel;
  // The negative test comes first because the cast would turn -1 into a huge index.
  if (level < 0 || static_cast<size_t>(level) >= playerConfig->moveSpeed.size()) {
    if (level != reportedSpeedLevel_)
      Log::Error("PlayerConfig: 'moveSpeed' has {} rows, none for speed level {}; the character cannot walk",
                 playerConfig->moveSpeed.size(), level);
    reportedSpeedLevel_ = level;
    return;
  }
  // A valid level clears the memory, so a later bad one is logged again.
  reportedSpeedLevel_ = kNoLevel;
  float maxSpeed = playerConfig->moveSpeed[static_cast<size_t>(level)].effect;
  float frost = character->Freezed() ? playerConfig->freezeReduceSpeed : 1.0f;
  float target = move ? maxSpeed * frost : 0.0f;
  // Closes a share of the gap each frame: from 0 toward 4 at rate 1 and dt 0.02, the speed gains
  // 0.08.
  curSpeed += (target - curSpeed) * Clamp01(dt * (move ? AccelerationSmooth : BrakeSmooth));

  // The character always walks where it faces; the stick only turns it.
  glm::vec3 before = controller.transform().position();
  controller.Move(body.forward() * curSpeed * dt);
  // Measured after Falling has made its own move, so the drop does not count as distance run.
  float moved = glm::distance(before, controller.transform().position());
  player->runDist += std::min(curSpeed, moved);  // a wall stops the count with the walk

  if (character->Anim) {
    // A share of the unfrozen top speed: 3 of 4 gives 0.75, and frost lowers it. A top speed of
    // zero would divide by zero.
    character->Anim->SetFloat("Speed", maxSpeed > 0.0f ? curSpeed / maxSpeed : 0.0f);
    character->Anim->SetBool("Carry", !BagHasRoom(*playerConfig, *player));  // stooped under a full bag
  }
}

void PlayerControl::Falling() {
  if (!game->Player || !game->Player->Char) return;
  CharacterController& controller = *game->Player->Char;
  float dt = engine().time().deltaTime();
  float g = engine().System<PhysicsWorld>().gravity.y;  // negative
  // Both values are negative, so max caps the fall at two seconds' worth of gravity: with g = -10
  // the speed stops at -20. Landing resets it.
  fallSpeed = controller.isGrounded() ? 0.0f : std::max(fallSpeed + dt * g, 2.0f * g);
  // Also when grounded: a move with no vertical part is what refreshes the grounded flag.
  controller.Move(glm::vec3(0.0f, fallSpeed * dt, 0.0f));
}

void PlayerControl::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("AccelerationSmooth", AccelerationSmooth);
  f("BrakeSmooth", BrakeSmooth);
  f("RotationSmooth", RotationSmooth);
  f("curSpeed", curSpeed);
  f("fallSpeed", fallSpeed);
  f("looker", looker);
}
