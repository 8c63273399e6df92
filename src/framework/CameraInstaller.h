// CameraInstaller (order 1000): fits the cameras' view to the screen's aspect ratio, so that the
// horizontal angle a camera shows at the design resolution is kept on any screen. Each camera's
// base value (its vertical field of view, or its orthographic size) is read once, so resizing
// again never compounds.
#pragma once

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>
#include <utility>
#include <vector>

#include "engine/graphics/Camera.h"
#include "framework/Installer.h"

namespace Tarvel {

class CameraInstaller : public Installer {
 public:
  bool scaleFOV = false;          // master switch: when false the installer does nothing
  bool allCameras = false;        // every active camera instead of `cameras`
  bool clampAspectRatio = false;  // clamp the target aspect to screenRatioClamp
  // Never narrow the vertical view below the base value: a screen wider than the design (a
  // phone turned on its side) shows more to the sides instead of a close-up.
  bool keepVerticalView = false;
  std::vector<Ref<Camera>> cameras;
  glm::vec2 targetResolution{0.0f, 0.0f};                    // the design resolution (width, height)
  glm::vec2 screenRatioClamp{0.0f, 1.0f};                    // (minimum, maximum) of the target aspect
  std::vector<std::pair<Ref<Camera>, float>> fovDictionary;  // each camera's base value

  int32_t Order() const override { return 1000; }
  void Process() override;
  void AddCamera(Camera& camera, bool autoResize);
  // A window resized since the last fit: fit again (from the base values, so nothing compounds).
  void LateUpdate() override;

  // The vertical angle (degrees) that shows at `screenAspect` what `baseFov` shows at
  // `targetAspect`.
  static float FitFieldOfView(float baseFov, float targetAspect, float screenAspect);

  void Fields(FieldVisitor& f) override;

 private:
  void Resize();
  static float BaseValue(const Camera& camera);
  bool Contains(const Camera& camera) const;

  glm::ivec2 fittedSize_{0, 0};  // the screen size of the last fit; (0, 0) before any
};

}  // namespace Tarvel
