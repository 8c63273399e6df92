// SideArrowScreen: an arrow on the border of the screen that points the way to a building out of
// view. Its owner (the house, the trader, the upgrade stand) aims it once with PreStart and then
// says each frame through `work` whether it is wanted; the arrow hides itself while the target
// is on screen. It lives on the screen-space canvas, where a position is a pixel position.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Transform.h"

class Camera;
class Image;

class SideArrowScreen : public Component {
 public:
  bool hideIfOnScreen = true;  // shown only while the target is outside the screen bounds
  float treshold = 0.05f;      // screen fraction: margin of the bounds and inset of the border
  Ref<Transform> arrow;        // the rotating picture (a child)
  Ref<Transform> target;       // the world object pointed at
  Ref<Image> image;
  Ref<Transform> center;       // where the direction is measured from: the character
  Ref<Camera> cam;
  bool work = true;            // the owner's switch
  bool active = true;          // shown now
  glm::vec3 screenPosition{0.0f};  // the target's viewport position at the last bounds test

  SideArrowScreen& PreStart(Camera* camera, Transform* centre, Transform* pointAt);
  // Shows or hides the arrow (by scale, so its per-frame work goes on while hidden).
  void Active(bool status);

  bool WorldPointInScreenBounds(glm::vec3 worldPoint, const Camera& camera, float margin);
  static glm::quat GetScreenRotationFromWorldDirection(glm::vec3 worldDirection, const Camera& camera);
  // NOTE: takes a direction, not a point, whatever the name says.
  static glm::vec2 GetClampedScreenPositionFromWorldPoint(glm::vec3 worldDirection, const Camera& camera, float margin);
  static glm::vec3 XZ(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

  void Update() override;
  void Fields(FieldVisitor& f) override;
};
