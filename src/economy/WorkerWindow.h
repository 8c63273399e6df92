// WorkerWindow: a worker's status bubble on the canvas, kept over the worker's head: a loaf
// with "!" while it is hungry, an axe while it works, and a short "+1" when it picks up.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"

class Camera;
class RichTextLabel;
class WorkerComponent;

class WorkerWindow : public Component {
 public:
  static constexpr float kHeadHeight = 1.5f;  // above the worker's feet

  Ref<GameObject> bouble;  // the bubble graphic
  Ref<RichTextLabel> txt;
  Ref<RichTextLabel> plusResText;
  Ref<WorkerComponent> worker;
  Ref<Camera> cam;

  WorkerWindow& PreStart(WorkerComponent& worker, Camera* cam);
  // "+1" and the item's icon, held 2 s, then faded out over 1 s.
  void PlusRes(int32_t resNumber);
  void Upd();

  void Fields(FieldVisitor& f) override;
};
