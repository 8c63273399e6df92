// The rig's remembered camera placement and the way back to it.
#include "world/CameraPointComponent.h"

#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/graphics/Camera.h"
#include "engine/tween/Shortcuts.h"

// Records the camera's local placement at start and later returns the camera to it. Start has to
// run before Back, which would otherwise use the field defaults: the local origin and no rotation.
void CameraPointComponent::Start() {
  if (!ExpectSet(*this, camera)) return;
  pos = camera->transform().localPosition();
  rot = camera->transform().localRotation();
}

void CameraPointComponent::Back(float time) {
  if (!camera) return;
  Transform& view = camera->transform();
  if (time <= 0.0f) {
    view.SetLocalPosition(pos);
    view.SetLocalRotation(rot);
    return;
  }
  // Both tweens get the same duration, so position and rotation arrive together.
  DOLocalMove(view, pos, time);
  DOLocalRotateQuaternion(view, rot, time);
}

void CameraPointComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f.Required("shaker", shaker, "the camera cannot shake");
  f.Required("camera", camera, "the rig cannot place its camera");
  f("pos", pos);
  f("rot", rot);
}
