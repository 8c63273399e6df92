// Field-of-view fitting to the screen's aspect ratio.
#include "framework/CameraInstaller.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Screen.h"
#include "framework/Bootstrap.h"

namespace Tarvel {

// Refits camera views so that a screen of another shape shows the width intended at the design
// resolution. Process gathers the cameras and stores each one's starting value in fovDictionary,
// and AddCamera appends to the same list later; Resize then computes the fitted values from the
// stored ones. LateUpdate calls Resize again once the screen size differs from fittedSize_.
// Because the stored value is read from the camera itself, a camera has to be recorded before its
// first fit.
void CameraInstaller::Process() {
  if (!scaleFOV) return;
  std::vector<Camera*> list;
  if (allCameras) {
    list = engine().scene().FindObjectsOfType<Camera>();
  } else {
    for (const Ref<Camera>& camera : cameras) {
      if (!camera) {
        Log::Error("CameraInstaller on '{}': an entry of 'cameras' names no camera; it is skipped",
                   gameObject().name);
        continue;
      }
      list.push_back(camera.get());
    }
  }
  fovDictionary.clear();
  for (Camera* camera : list) {
    if (Contains(*camera)) {
      std::string message =
          fmt::format("CameraInstaller on '{}': the camera '{}' is listed twice; list it once",
                      gameObject().name, camera->gameObject().name);
      if (Bootstrap* bootstrap = Bootstrap::Instance()) bootstrap->ReportSetupError(message);
      else Log::Error("{}", message);
      return;
    }
    fovDictionary.emplace_back(camera, BaseValue(*camera));
  }
  Resize();
}

void CameraInstaller::AddCamera(Camera& camera, bool autoResize) {
  if (!scaleFOV) return;
  if (Contains(camera)) {
    Log::Info("Camera was already added");
    return;
  }
  fovDictionary.emplace_back(&camera, BaseValue(camera));
  // With autoResize false the new camera keeps its present view until the next Resize, so several
  // can be added and then fitted together by the last call.
  if (autoResize) Resize();
}

// For example, 60 degrees designed for 16:9 and shown at 4:3: tan(30 degrees) times 1.778 is about
// 1.026, divided by 1.333 that is 0.770, and twice its arctangent is about 75.2 degrees.
float CameraInstaller::FitFieldOfView(float baseFov, float targetAspect, float screenAspect) {
  // Half the vertical angle at the design aspect gives the horizontal half angle, which the
  // screen's aspect turns back into a vertical angle.
  float half = baseFov * 0.017453292f * 0.5f;
  float horizontal = std::atan(targetAspect * std::tan(half));
  return 2.0f * std::atan(std::tan(horizontal) / screenAspect) * 57.29578f;
}

void CameraInstaller::Resize() {
  const Screen& screen = engine().System<Screen>();
  float screenAspect = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
  if (targetResolution.x <= 0.0f || targetResolution.y <= 0.0f) {
    Log::Error(
        "CameraInstaller on '{}': targetResolution ({}, {}) must be a positive width and height; "
        "the cameras keep their view",
        gameObject().name, targetResolution.x, targetResolution.y);
    return;
  }
  // With the default clamp of (0, 1), a 1920 by 1080 design gives 1.78 here and is fitted as 1
  // when clampAspectRatio is on.
  float targetAspect = targetResolution.x / targetResolution.y;
  // The design aspect is clamped, never the screen's.
  if (clampAspectRatio) targetAspect = std::clamp(targetAspect, screenRatioClamp.x, screenRatioClamp.y);
  Log::Info("Current screen size is {}x{}. Aspect ratio is {}", screen.width(), screen.height(),
            screenAspect);
  // Set only after the target check: if no fit has succeeded yet, the size stays (0, 0) and
  // LateUpdate does not repeat the error every frame.
  fittedSize_ = {screen.width(), screen.height()};
  for (auto& [camera, base] : fovDictionary) {
    if (!camera) continue;  // destroyed since it was added
    float fitted = FitFieldOfView(base, targetAspect, screenAspect);
    if (keepVerticalView) fitted = std::max(fitted, base);
    if (camera->orthographic) camera->orthographicSize = fitted;
    else camera->fieldOfView = fitted;
  }
}

void CameraInstaller::LateUpdate() {
  if (!scaleFOV || fittedSize_ == glm::ivec2(0, 0)) return;
  const Screen& screen = engine().System<Screen>();
  if (glm::ivec2(screen.width(), screen.height()) != fittedSize_) Resize();
}

float CameraInstaller::BaseValue(const Camera& camera) {
  return camera.orthographic ? camera.orthographicSize : camera.fieldOfView;
}

bool CameraInstaller::Contains(const Camera& camera) const {
  return std::any_of(fovDictionary.begin(), fovDictionary.end(),
                     [&](const auto& entry) { return entry.first.get() == &camera; });
}

// fovDictionary and fittedSize_ are left out because Process, AddCamera and Resize fill them at
// run time.
void CameraInstaller::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("scaleFOV", scaleFOV);
  f("allCameras", allCameras);
  f("clampAspectRatio", clampAspectRatio);
  f("keepVerticalView", keepVerticalView);
  f("cameras", cameras);
  f("targetResolution", targetResolution);
  f("screenRatioClamp", screenRatioClamp);
}

}  // namespace Tarvel
