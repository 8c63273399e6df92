// The edge arrow: the bounds test, the screen direction of a world direction and the point where
// a ray from the screen centre meets the inset border.
#include "ui/SideArrowScreen.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/Reflection.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Image.h"

namespace {

// The world direction as seen on the screen: flattened onto the view plane, then turned by the
// camera's heading. Not normalised.
glm::vec3 ScreenVector(glm::vec3 worldDirection, const Camera& camera) {
  glm::vec3 forward = camera.transform().forward();
  glm::vec3 p = worldDirection - forward * glm::dot(worldDirection, forward);
  if (glm::length(p) > 0.0f) p = glm::normalize(p);
  const float yaw = camera.transform().eulerAngles().y;
  return EulerDegrees(0.0f, 0.0f, yaw) * glm::vec3(p.x, p.z, 0.0f);
}

}  // namespace

SideArrowScreen& SideArrowScreen::PreStart(Camera* camera, Transform* centre, Transform* pointAt) {
  cam = camera;
  center = centre;
  target = pointAt;
  work = true;
  return *this;
}

void SideArrowScreen::Active(bool status) {
  if (status == active) return;
  transform().SetLocalScale(glm::vec3(status ? 1.0f : 0.0f));
  active = status;
}

bool SideArrowScreen::WorldPointInScreenBounds(glm::vec3 worldPoint, const Camera& camera, float margin) {
  screenPosition = camera.WorldToViewportPoint(worldPoint);
  return margin <= screenPosition.x && screenPosition.x <= 1.0f - margin && margin <= screenPosition.y &&
         screenPosition.y <= 1.0f - margin;
}

glm::quat SideArrowScreen::GetScreenRotationFromWorldDirection(glm::vec3 worldDirection, const Camera& camera) {
  glm::vec3 s = ScreenVector(worldDirection, camera);
  if (glm::length(s) > 0.0f) s = glm::normalize(s);
  else s = glm::vec3(0.0f, 1.0f, 0.0f);
  // Looking along world forward with s as up, then half a turn about z.
  return glm::quatLookAtLH(glm::vec3(0.0f, 0.0f, 1.0f), s) * EulerDegrees(0.0f, 0.0f, 180.0f);
}

glm::vec2 SideArrowScreen::GetClampedScreenPositionFromWorldPoint(glm::vec3 worldDirection, const Camera& camera,
                                                                  float margin) {
  const glm::vec3 s = ScreenVector(worldDirection, camera);
  const float width = static_cast<float>(camera.pixelWidth());
  const float height = static_cast<float>(camera.pixelHeight());
  const float m = std::max(width, height);
  glm::vec2 p(s.x * m * 1.5f, s.y * m * 1.5f);  // well outside the screen, in the arrow's direction
  const float inset = m * margin;
  const float w = width - inset;
  const float h = height - inset;
  const float a = (std::abs(p.y) - h) * (w / h);
  const float b = std::abs(p.x) - w;
  // Top or bottom border, else left or right.
  const float edge = a >= b ? h : w;
  const float extra = a >= b ? 0.0f : 90.0f;
  float angle = 0.0f;
  if (glm::length(p) > 0.0f) angle = glm::degrees(std::acos(glm::clamp(glm::dot(glm::vec2(0.0f, 1.0f), glm::normalize(p)), -1.0f, 1.0f)));
  const float k = std::abs((edge * 0.5f) / std::cos(glm::radians(angle + extra)));
  if (glm::length(p) > 0.0f) p = glm::normalize(p) * k;
  return p + glm::vec2(width * 0.5f, height * 0.5f);
}

void SideArrowScreen::Update() {
  if (target && work && cam && center) {
    const bool inBounds = WorldPointInScreenBounds(target->position(), *cam, treshold);
    if (hideIfOnScreen != inBounds) {
      Active(true);
      glm::vec3 dir = XZ(target->position() - center->position());
      if (glm::length(dir) > 0.0f) dir = glm::normalize(dir);
      if (arrow) arrow->SetRotation(GetScreenRotationFromWorldDirection(dir, *cam));
      transform().SetPosition(glm::vec3(GetClampedScreenPositionFromWorldPoint(dir, *cam, treshold), 0.0f));
      return;
    }
  }
  Active(false);
}

void SideArrowScreen::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("hideIfOnScreen", hideIfOnScreen);
  f("treshold", treshold);
  f("arrow", arrow);
  f("target", target);
  f("image", image);
  f("center", center);
  f("cam", cam);
  f("work", work);
  f("active", active);
  f("screenPosition", screenPosition);
}
