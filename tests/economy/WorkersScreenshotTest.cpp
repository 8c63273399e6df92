// WorkerComponent, WorkerClothComponent, WorkerWindow and WorkersScreen as the player sees them:
// two workers of a bought bed drawn into a hidden window, their outfits on them, a bubble over
// each head and the counter on the HUD.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <cstdlib>

#include "WorkersHouseFixture.h"
#include "app/WindowedRun.h"
#include "economy/WorkerClothComponent.h"
#include "economy/WorkerWindow.h"
#include "economy/WorkersScreen.h"
#include "engine/graphics/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/RectTransform.h"
#include "support/TempFolder.h"
#include "world/CameraPointComponent.h"

namespace workers_test {
namespace {

TEST(WorkersScreenshot, WorkersWalkInTheirOutfitsUnderTheirBubblesAndTheCounterShows) {
  if (!WindowUnavailableReason().empty()) GTEST_SKIP() << WindowUnavailableReason();
  TempFolder folder;
  WorkersHouse house;
  house.Buy(house.Bed(0, 0), EnviromentLevelType::Hard);
  house.run.Frames(40);  // the camera turns to the first worker
  // NOTE: the windowed run ends with the game told to quit; the scene's objects stay.
  Ref<WorkerComponent> first = &house.Worker(0);
  WindowedRunOptions options;
  options.frames = 20;
  options.screenshot = folder / "shot.png";
  options.fixedDt = 1.0f / 60.0f;
  options.hidden = true;
  options.vsync = false;
  if (RunWindowed(house.run.engine(), options) != 0 || !std::filesystem::exists(options.screenshot))
    GTEST_SKIP() << "no window here";
  if (const char* dump = std::getenv("FROSTFIRE_TEST_DUMP"))
    std::filesystem::copy_file(options.screenshot, std::string(dump) + "/workers.png",
                               std::filesystem::copy_options::overwrite_existing);
  int width = 0, height = 0;
  const std::vector<uint8_t> rgba = ReadPng(options.screenshot, width, height);
  auto pixel = [&](glm::vec2 p, glm::ivec3& c) {
    const int x = static_cast<int>(p.x), y = height - 1 - static_cast<int>(p.y);
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    c = {rgba[i], rgba[i + 1], rgba[i + 2]};
    return true;
  };
  Scene& scene = house.run.engine().scene();
  const Camera& camera = *scene.FindObjectOfType<CameraPointComponent>()->camera;
  const float scale = static_cast<float>(width) / 540.0f;  // window pixels per screen point

  ASSERT_TRUE(first);
  WorkerComponent& worker = *first;
  // The jacket drawn for this worker, at the chest: a cloth colour, not snow-white.
  glm::ivec3 chest{0};
  const glm::vec3 p = camera.WorldToScreenPoint(worker.transform().TransformPoint({0, 1.1f, 0}));
  ASSERT_GT(p.z, 0.0f);
  ASSERT_TRUE(pixel(glm::vec2(p) * scale, chest)) << "the worker is in view";
  EXPECT_LT(std::min({chest.x, chest.y, chest.z}), 200) << "chest: " << chest.x << ", " << chest.y << ", " << chest.z;
  int shown = 0;
  for (const auto& jacket : worker.cloth->jackets) shown += jacket->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1) << "one jacket of the list";

  // The bubble: a light rounded panel above the head.
  WorkerWindow& bubble = *worker.screen;
  const auto corners = RectTransform::Of(bubble.gameObject()).GetWorldCorners();
  glm::ivec3 panel{0};
  ASSERT_TRUE(pixel((glm::vec2(corners[0]) * 0.8f + glm::vec2(corners[2]) * 0.2f) * scale, panel));
  EXPECT_GT(std::min({panel.x, panel.y, panel.z}), 170) << "bubble: " << panel.x << ", " << panel.y << ", " << panel.z;

  auto* counter = scene.FindObjectOfType<WorkersScreen>(true);
  ASSERT_TRUE(counter && counter->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace workers_test

#endif
