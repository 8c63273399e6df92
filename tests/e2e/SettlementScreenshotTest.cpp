// The goal's banner, the win panel and the away panel as the player sees them, in a hidden
// window at a small and a tall phone size and held sideways: each panel's button is drawn where
// it takes the press, and the banner stands on its plate. FROSTFIRE_TEST_DUMP=folder keeps the frames as PNGs.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/WindowedRun.h"
#include "buildings/CampfireComponent.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "meta/AwayCredit.h"
#include "meta/AwayCreditScreen.h"
#include "meta/SettlementGoalScreen.h"
#include "support/GameRun.h"
#include "support/PrintCase.h"
#include "support/TempFolder.h"
#include "tutorial/TutorialScreen.h"

namespace e2e_test {
namespace {

using test_support::GameRun;
using test_support::kFrameTime;

enum class View { goal, win, away };

// The inherited name labels the case and also becomes the PNG's file name, so it must be unique
// and fit for a file name.
struct ShotCase : test_support::NamedCase {
  View view;
  int width, height;
};

// The average colour of a UI element in the frame, halfway up and a tenth in from its left edge
// (clear of a centred caption).
glm::vec3 MiddleColour(const std::vector<uint8_t>& rgba, int width, int height, GameObject& element) {
  // Corner 0 is the lower left and corner 2 the upper right, in screen pixels with y counted
  // upwards.
  const auto corners = RectTransform::Of(element).GetWorldCorners();
  const glm::vec2 low(corners[0]), high(corners[2]);
  // An element from x 100 to 400 and y 200 to 300 is sampled around (130, 250).
  const glm::vec2 mid(low.x + (high.x - low.x) * 0.1f, (low.y + high.y) * 0.5f);
  glm::vec3 sum(0.0f);
  int n = 0;
  // Averages a 5 by 5 block, so one odd pixel can't decide the result.
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      // The frame's rows run from the top while screen y runs from the bottom: in a 960 high
      // frame, y 250 is row 709.
      const int x = static_cast<int>(mid.x) + dx, y = height - 1 - (static_cast<int>(mid.y) + dy);
      if (x < 0 || y < 0 || x >= width || y >= height) continue;
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
      sum += glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]);
      ++n;
    }
  // With every sample off the frame the result is -1 in each channel, which no drawn pixel gives
  // and which fails the button's green checks.
  return n ? sum / static_cast<float>(n) : glm::vec3(-1.0f);
}

class SettlementScreenshot : public testing::TestWithParam<ShotCase> {};

TEST_P(SettlementScreenshot, ThePanelAndItsButtonAreDrawnWhereTheyTakeThePress) {
  if (!WindowUnavailableReason().empty()) GTEST_SKIP() << WindowUnavailableReason();
  const ShotCase& c = GetParam();
  GameRun run;
  run.Frames(2);
  PlayerData& player = run.player();
  // The goal counts only once the tutorial is over, so this comes before the frames that judge the
  // levels.
  player.tutorialStep = TutorStep::end;
  run.engine().scene().FindObjectOfType<TutorialScreen>(true)->gameObject().SetActive(false);  // as its last step does
  // Four fires at 4 with the house at 4 meet the goal of 16 fire levels; 4, 2, 2, 1 makes 9 with
  // the house at 3, so no victory covers the banner or the away panel.
  const std::vector<int32_t> fires = c.view == View::win ? std::vector<int32_t>{4, 4, 4, 4} : std::vector<int32_t>{4, 2, 2, 1};
  for (size_t i = 0; i < fires.size(); ++i) run.game().campFires[i]->data->level = fires[i];
  player.house->level = c.view == View::win ? 4 : 3;
  // Time, goods and workers give the win panel's summary realistic lengths of text; they are set
  // before the frames that can bring the victory.
  player.settlementSeconds = 71 * 60;
  player.settlementGathered = {{ResourceType::wood, 612}, {ResourceType::stone, 245}, {ResourceType::wheat, 38}};
  for (int i = 0; i < 3; ++i) player.workers.push_back(std::make_shared<WorkerData>());
  GameObject* button = nullptr;
  // The away panel is opened directly with a made-up credit, without any real absence.
  if (c.view == View::away) {
    auto* away = run.engine().scene().FindObjectOfType<AwayCreditScreen>(true);
    away->Show(AwayCreditText(3, {{ResourceType::wood, 42}, {ResourceType::stone, 18}}));
    button = &away->collect->gameObject();
  }
  // The goal is judged while frames run, so the victory and its panel come from these.
  run.Frames(2);
  if (c.view == View::win) button = run.engine().scene().FindIncludingInactive("NextButton");
  GameObject& banner = run.engine().scene().FindObjectOfType<SettlementGoalScreen>(true)->gameObject();

  TempFolder folder;
  WindowedRunOptions options;
  // The corners are read after the run, so they belong to the layout at this size.
  options.width = c.width;
  options.height = c.height;
  options.frames = 3;
  options.screenshot = folder / (c.name + ".png");
  options.fixedDt = kFrameTime;
  options.hidden = true;
  options.vsync = false;
  ASSERT_EQ(RunWindowed(run.engine(), options), 0);
  if (const char* dump = std::getenv("FROSTFIRE_TEST_DUMP"))
    std::filesystem::copy_file(options.screenshot, std::filesystem::path(dump) / options.screenshot.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  int width = 0, height = 0;
  const std::vector<uint8_t> rgba = ReadPng(options.screenshot, width, height);
  // Corners are used as pixel positions, so the colour checks mean something only if the frame has
  // the requested size.
  ASSERT_EQ(width, c.width);
  ASSERT_EQ(height, c.height);
  // The goal view has no button to check, so it ends here with the banner.
  if (c.view == View::goal) {
    ASSERT_TRUE(banner.activeInHierarchy());
    const glm::vec3 plate = MiddleColour(rgba, width, height, banner);
    EXPECT_LT(plate.z, 200.0f) << "the banner's plate, not the snow, is drawn where the banner stands";
    return;
  }
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->activeInHierarchy());
  const glm::vec3 green = MiddleColour(rgba, width, height, *button);
  // Green must lead red and blue by more than 30: (90, 180, 70) passes, a near-white (230, 235,
  // 240) doesn't.
  EXPECT_GT(green.y, green.x + 30) << "the button's green is drawn under its press point";
  EXPECT_GT(green.y, green.z + 30);
}

// Each view runs at all three sizes, since a layout that fits one shape of screen can slip on
// another.
INSTANTIATE_TEST_SUITE_P(
    Phones, SettlementScreenshot,
    testing::Values(ShotCase{{"goal_540x960"}, View::goal, 540, 960}, ShotCase{{"goal_1080x2340"}, View::goal, 1080, 2340},
                    ShotCase{{"win_540x960"}, View::win, 540, 960}, ShotCase{{"win_1080x2340"}, View::win, 1080, 2340},
                    ShotCase{{"away_540x960"}, View::away, 540, 960}, ShotCase{{"away_1080x2340"}, View::away, 1080, 2340},
                    ShotCase{{"goal_1280x720"}, View::goal, 1280, 720}, ShotCase{{"win_1280x720"}, View::win, 1280, 720},
                    ShotCase{{"away_1280x720"}, View::away, 1280, 720}),
    test_support::CaseName());

}  // namespace
}  // namespace e2e_test

#endif
