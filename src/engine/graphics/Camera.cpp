// Camera: projections between world, viewport and screen, and the renderer's matrices.
#include "engine/graphics/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/EnabledComponents.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Screen.h"

namespace {

// Projects points both ways between the world and the screen. World to screen goes through the
// view and projection matrices and a divide by w; the way back skips the matrices and rebuilds the
// view-space point from the field of view or orthographic size, then applies the transform's
// rotation and position. The two paths must agree, so a change to one projection formula needs its
// counterpart in the other. Static look-ups read the current engine's list of enabled cameras,
// which OnEnable and OnDisable maintain; an engine without that list counts as having no cameras.
const std::vector<Camera*>& EnabledCameras() {
  static const std::vector<Camera*> none;
  const auto* cameras = Engine::Current().FindSystem<EnabledComponents<Camera>>();
  return cameras ? cameras->items() : none;
}

}  // namespace

Camera* Camera::main() {
  const std::vector<Camera*>& cameras = EnabledCameras();
  for (Camera* c : cameras)
    if (c->gameObject().tag == "MainCamera") return c;
  return cameras.empty() ? nullptr : cameras.front();
}

// Returns a copy, so enabling or disabling cameras while walking the result does not disturb the
// walk.
std::vector<Camera*> Camera::allCameras() { return EnabledCameras(); }

void Camera::OnEnable() { EnabledComponents<Camera>::Enabled(*this); }
void Camera::OnDisable() { EnabledComponents<Camera>::Disabled(*this); }

int Camera::pixelWidth() const { return engine().System<Screen>().width(); }
int Camera::pixelHeight() const { return engine().System<Screen>().height(); }
float Camera::aspect() const { return engine().System<Screen>().aspect(); }

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = projectionMatrix() * view;
  // A point in the camera's own plane has no projection; keep the result finite (far off screen).
  constexpr float kMinW = 1e-6f;
  // Perspective w is the view depth, so it nears 0 beside the camera and is negative behind it;
  // copysign keeps that side. Orthographic w is 1 and passes unchanged.
  float w = std::abs(clip.w) < kMinW ? std::copysign(kMinW, clip.w) : clip.w;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  float ndcX = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  float ndcY = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  // Scale is left out to match worldToCameraMatrix. In perspective, a depth of 0 gives the
  // camera's own position for every pixel.
  return transform().position() + transform().rotation() * ViewPointAt(ndcX, ndcY, screen.z);
}

Camera::Ray Camera::ScreenPointToRay(glm::vec3 screen) const {
  glm::vec3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  // Orthographic rays are parallel; perspective rays fan out from the eye. The normalize needs
  // nearClipPlane above 0, or origin and eye would coincide.
  glm::vec3 direction =
      orthographic ? transform().forward() : glm::normalize(origin - transform().position());
  return {origin, direction};
}

glm::vec3 Camera::ViewPointAt(float ndcX, float ndcY, float depth) const {
  // In perspective the half height grows with depth: 60 degrees at depth 10 gives tan(30°) * 10,
  // about 5.77 units. The orthographic one is the same at every depth.
  float halfHeight = orthographic ? orthographicSize
                                  : std::tan(glm::radians(fieldOfView) * 0.5f) * depth;
  return {ndcX * halfHeight * aspect(), ndcY * halfHeight, depth};
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  glm::vec3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic) {
    float h = orthographicSize;
    return glm::orthoLH_NO(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

void Camera::Awake() {
  const Camera defaults;
  const std::string& name = gameObject().name;
  // The checks are written as negated conditions so that NaN, which fails every comparison, is
  // replaced too.
  if (!(fieldOfView > 0.0f && fieldOfView < 180.0f)) {
    Log::Error("Camera on '{}': fieldOfView {} must lie between 0 and 180 degrees; using {}", name,
               fieldOfView, defaults.fieldOfView);
    fieldOfView = defaults.fieldOfView;
  }
  if (!(orthographicSize > 0.0f)) {
    Log::Error("Camera on '{}': orthographicSize {} must be above 0; using {}", name,
               orthographicSize, defaults.orthographicSize);
    orthographicSize = defaults.orthographicSize;
  }
  // Both planes are reset together, since a default beside a bad value could still be out of
  // order: near 2000 with far 1 would stay wrong if only far became 1000.
  if (!(nearClipPlane > 0.0f && farClipPlane > nearClipPlane)) {
    Log::Error("Camera on '{}': clip planes {} to {} need 0 < near < far; using {} to {}", name,
               nearClipPlane, farClipPlane, defaults.nearClipPlane, defaults.farClipPlane);
    nearClipPlane = defaults.nearClipPlane;
    farClipPlane = defaults.farClipPlane;
  }
}

void Camera::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("orthographic", orthographic);
  f("fieldOfView", fieldOfView);
  f("orthographicSize", orthographicSize);
  f("nearClipPlane", nearClipPlane);
  f("farClipPlane", farClipPlane);
  f("backgroundColor", backgroundColor);
}
