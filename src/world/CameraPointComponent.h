// CameraPointComponent: the camera rig's node that travels over the world. Below it a shake
// node, below that the camera, whose local position is the rig's height and distance.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"

class Camera;

class CameraPointComponent : public Component {
 public:
  Ref<Transform> shaker;  // shakes move its local position
  Ref<Camera> camera;
  // The camera's local placement when the rig starts.
  glm::vec3 pos{0.0f};
  glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};

  void Start() override;
  // Puts the camera back where it started: at once for time 0, else tweened over time seconds.
  void Back(float time);

  void Fields(FieldVisitor& f) override;
};
