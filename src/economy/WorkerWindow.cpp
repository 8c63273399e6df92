// WorkerWindow: the bubble's text and its place over the worker.
#include "economy/WorkerWindow.h"

#include <string>

#include "data/WorkerData.h"
#include "economy/WorkerComponent.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/ImageTweens.h"
#include "engine/ui/RichTextLabel.h"

// The camera may be null; Upd then still keeps the text current but does not move the bubble.
WorkerWindow& WorkerWindow::PreStart(WorkerComponent& workerComponent, Camera* camera) {
  worker = &workerComponent;
  cam = camera;
  if (plusResText) plusResText->color.w = 0.0f;  // nothing picked up yet
  return *this;
}

void WorkerWindow::PlusRes(int32_t resNumber) {
  if (!plusResText) return;
  RichTextLabel& label = *plusResText;
  label.text = "+1 <sprite=" + std::to_string(resNumber) + ">";
  // A fade from an earlier pick-up must stop first, or it would go on dimming the new text.
  // Restoring full colour then starts the two-second hold afresh.
  DOKill(label);
  label.color = glm::vec4(1.0f);
  DOFade(label, 0.0f, 1.0f).SetDelay(2.0f);
}

void WorkerWindow::Upd() {
  WorkerComponent* w = worker.get();
  if (!w || !w->data) {
    // The bubble is an object of its own and outlives its worker, so it hides itself.
    if (gameObject().activeSelf()) gameObject().SetActive(false);  // its worker is gone
    return;
  }
  if (txt) {
    // Uses the same limit as GetTarget, so the hungry text can appear while the worker is still
    // finishing its task.
    const char* text = w->data->food <= 0.0f ? "<sprite=19>!" : "<sprite=10>";
    if (txt->text != text) txt->text = text;
  }
  if (!cam) return;
  // The head height is added in world space before projection; the depth is then dropped for the
  // canvas.
  const glm::vec3 screen = cam->WorldToScreenPoint(w->transform().position() + glm::vec3(0.0f, kHeadHeight, 0.0f));
  transform().SetPosition({screen.x, screen.y, 0.0f});
}

void WorkerWindow::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("bouble", bouble);
  f("txt", txt);
  f("plusResText", plusResText);
  f("worker", worker);
  f("cam", cam);
}
