// Camera: a view into the world from its transform (looking along +Z, +Y up), perspective or
// orthographic, with the projections game code needs (world to screen and viewport, for labels
// and edge arrows) and the matrices the renderer draws with. Its aspect is the screen's.
//
// Conventions: screen points are pixels with the origin at the bottom left; viewport points
// run 0 to 1 across the screen; the z of both is the distance in world units along the view
// direction (negative behind the camera).
// Clip space: the projection is glm's left-handed one with OpenGL's depth range: x right, y up,
// z from -1 at the near plane to +1 at the far plane, w = view depth. The world and OpenGL's
// normalised device coordinates are both left-handed, so no axis is mirrored and a triangle
// keeps its winding from world to screen.
#pragma once

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"

class Camera final : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees (perspective)
  float orthographicSize = 5.0f;  // half the view's height in world units (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  // The camera the game draws with: the first active, enabled camera tagged "MainCamera", or
  // the first active, enabled camera when none is tagged; null when there is none. Both read the
  // current engine's cameras (Engine::Current), in the scene's creation order, from the list
  // the cameras keep as they are enabled and disabled.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  // The screen's size in pixels (the camera fills the screen).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  // The world point under a screen point at distance `screen.z` along the view direction.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;

  struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
  };
  // The ray from the near plane through a screen point (z is ignored).
  Ray ScreenPointToRay(glm::vec3 screen) const;

  // World to view space (the camera's scale is ignored), and view to clip space.
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  // Settings from content that would make a degenerate projection are logged and replaced by
  // the defaults above.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Fields(FieldVisitor& f) override;

 private:
  // The view-space point (x right, y up, z depth) under normalised device x, y at depth z.
  glm::vec3 ViewPointAt(float ndcX, float ndcY, float depth) const;
};
