// JoystickSystem: touches to a ground direction, and the base and knob that show it.
#include "player/JoystickSystem.h"

#include <cassert>

#include <glm/geometric.hpp>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/UIManager.h"

void JoystickSystem::OnInit() {
  ComputeScreenScaler();
  if (!backGround || !handle) return;

  backGround->gameObject().SetActive(false);
  backGround->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));  // placed in pixels from bottom left
  handle->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
  handle->transform().SetParent(&backGround->transform(), false);
  // The joystick must never hide UI elements from the hit test that starts it.
  for (RectTransform* rect : {backGround.get(), handle.get()})
    if (auto* image = rect->gameObject().GetComponent<Image>()) image->raycastTarget = false;
}

void JoystickSystem::OnUpdate() {
  assert(game && "JoystickSystem needs the injected GameData");
  const Input& input = engine().System<Input>();
  glm::vec2 pointer = input.pointerPosition();

  if (input.pointerWentDown() && !PointerOverUI() && !game->ControlBlock) {
    touched = true;
    touchPos = glm::vec3(pointer, 0.0f);
    if (backGround) {
      ComputeScreenScaler();  // the window may have been resized since the last touch
      backGround->gameObject().SetActive(true);
      backGround->SetAnchoredPosition(pointer * screenScaler);
    }
  }

  if (input.pointerWentUp() || game->ControlBlock) {
    touched = false;
  } else if (touched) {
    glm::vec3 delta = glm::vec3(pointer, 0.0f) - touchPos;
    output = glm::length(delta) < minJoystickSens ? glm::vec3(0.0f) : glm::normalize(delta);
    // NOTE: no proportional travel: the knob sits centred in the dead zone, at full offset outside.
    if (handle) handle->SetAnchoredPosition(glm::vec2(output.x, output.y) * handleMaxOffset);
    if (convertXYToXZ) output = glm::vec3(output.x, 0.0f, output.y);
    output = EulerDegrees(0.0f, cameraYAngle, 0.0f) * output;
    game->Joystick = output;
    return;
  }
  Idle();
}

bool JoystickSystem::PointerOverUI() const {
  if (!pointerOverUICheck) return false;
  const EventSystem* events = engine().FindSystem<EventSystem>();
  return events && events->IsPointerOverUI();
}

void JoystickSystem::ComputeScreenScaler() {
  // The canvas scaler sits on the UI manager's object; a scene without one places the base on
  // whatever canvas holds it.
  const Canvas* canvas = nullptr;
  if (auto* manager = engine().scene().FindObjectOfType<Tarvel::UIManager>(true))
    canvas = manager->gameObject().GetComponent<Canvas>();
  if (!canvas && backGround) canvas = backGround->gameObject().GetComponentInParent<Canvas>();
  if (!canvas) return;
  screenScaler = canvas->referenceResolution.y / static_cast<float>(engine().System<Screen>().height());
}

void JoystickSystem::Idle() {
  game->Joystick = glm::vec3(0.0f);
  if (backGround) backGround->gameObject().SetActive(false);
}

void JoystickSystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("pointerOverUICheck", pointerOverUICheck);
  f("convertXYToXZ", convertXYToXZ);
  f("cameraYAngle", cameraYAngle);
  f("minJoystickSens", minJoystickSens);
  f("backGround", backGround);
  f("handle", handle);
  f("handleMaxOffset", handleMaxOffset);
  f("touched", touched);
  f("screenScaler", screenScaler);
  f("touchPos", touchPos);
  f("output", output);
}
