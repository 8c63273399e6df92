// A frame of the game as the player sees it, for the end-to-end tests: the engine runs its
// frames in a hidden window (under Xvfb in ./test.sh), fed a recorded session if one is given,
// and the last frame is read back with the colour under any world point.
// FROSTFIRE_TEST_DUMP=folder keeps each frame there as a PNG, to look at.
#pragma once

#if FROSTFIRE_HAS_RENDER

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/InputReplay.h"
#include "app/WindowedRun.h"
#include "engine/graphics/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"
#include "world/CameraPointComponent.h"

namespace e2e_test {

using test_support::GameRun;
using test_support::kFrameTime;

struct WindowShot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool taken = false;  // false: no window could open here

  // The colour under a world point, seen through the camera; false off the picture.
  bool At(const Camera& camera, glm::vec3 world, glm::ivec3& colour) const {
    const glm::vec3 p = camera.WorldToScreenPoint(world);
    const int x = static_cast<int>(p.x), y = height - 1 - static_cast<int>(p.y);  // rows from the top
    if (p.z <= 0.0f || x < 0 || y < 0 || x >= width || y >= height) return false;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    colour = {rgba[i], rgba[i + 1], rgba[i + 2]};
    return true;
  }
};

// Runs `frames` more frames of `run` in a hidden window, feeding `replay` if given, and reads the
// last one back; `name` names the kept PNG.
inline WindowShot PlayInWindow(GameRun& run, int64_t frames, InputReplay* replay, const std::string& name) {
  TempFolder folder(name);
  WindowedRunOptions options;
  options.frames = frames;
  options.screenshot = folder / "shot.png";
  options.replay = replay;
  options.fixedDt = kFrameTime;
  options.hidden = true;
  options.vsync = false;
  WindowShot shot;
  if (RunWindowed(run.engine(), options) != 0 || !std::filesystem::exists(options.screenshot)) return shot;
  if (const char* dump = std::getenv("FROSTFIRE_TEST_DUMP"))
    std::filesystem::copy_file(options.screenshot, std::filesystem::path(dump) / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  shot.rgba = ReadPng(options.screenshot, shot.width, shot.height);
  shot.taken = !shot.rgba.empty();
  return shot;
}

// The camera the frame was drawn with. NOTE: a windowed run ends with the game told to quit, so
// the Bootstrap's instance reads empty afterwards: the scene is asked directly.
inline const Camera& SceneCamera(GameRun& run) {
  return *run.engine().scene().FindObjectOfType<CameraPointComponent>()->camera;
}

}  // namespace e2e_test

#endif
