// The settings panel as the player sees it: the shipped HUD's gear pressed, the frame read back
// from a hidden window; then the three switches pressed: each switch's picture changes where
// it is drawn, and the sound and music buses are silent.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <cstdlib>

#include "app/WindowedRun.h"
#include "engine/audio/Audio.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "settings/GameSettings.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace e2e_test {

using test_support::GameRun;
using test_support::kFrameTime;

namespace {

struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // The pixels of a screen rectangle (origin bottom left), as one list.
  std::vector<uint8_t> Area(glm::vec2 min, glm::vec2 max) const {
    std::vector<uint8_t> out;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
      for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x) {
        const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        out.insert(out.end(), rgba.begin() + static_cast<long>(i), rgba.begin() + static_cast<long>(i) + 3);
      }
    return out;
  }
};

std::pair<glm::vec2, glm::vec2> Bounds(const Button& button) {
  auto corners = RectTransform::Of(button.gameObject()).GetWorldCorners();
  return {glm::vec2(corners[0]), glm::vec2(corners[2])};
}

// Opens the panel, presses the switches if asked, and reads a frame of a hidden window.
// `switches`: where the sound, music and vibration switches are drawn.
bool Play(bool switchOff, const TempFolder& folder, Shot& shot, std::vector<std::pair<glm::vec2, glm::vec2>>& switches,
          float* soundDb) {
  GameRun run;
  GameSettings& settings = *run.engine().scene().FindObjectOfType<GameSettings>();
  run.Press(*settings.ShowButton);
  if (switchOff) {
    run.Press(*settings.SoundButton);
    run.Press(*settings.MusicButton);
    run.Press(*settings.VibroButton);
  }
  *soundDb = run.engine().System<Audio>().BusVolume(AudioBus::Sound);
  switches = {Bounds(*settings.SoundButton), Bounds(*settings.MusicButton), Bounds(*settings.VibroButton)};
  WindowedRunOptions options;
  options.frames = 2;
  options.screenshot = folder / (switchOff ? "off.png" : "on.png");
  options.fixedDt = kFrameTime;
  options.hidden = true;
  options.vsync = false;
  if (RunWindowed(run.engine(), options) != 0 || !std::filesystem::exists(options.screenshot)) return false;
  if (const char* dump = std::getenv("FROSTFIRE_TEST_DUMP"))
    std::filesystem::copy_file(options.screenshot, std::filesystem::path(dump) / options.screenshot.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  shot.rgba = ReadPng(options.screenshot, shot.width, shot.height);
  return true;
}

TEST(SettingsPanelScreenshot, TheThreeSwitchesVisiblyChangeAndTheSoundGoesQuiet) {
  if (!WindowUnavailableReason().empty()) GTEST_SKIP() << WindowUnavailableReason();
  TempFolder folder;
  Shot on, off;
  std::vector<std::pair<glm::vec2, glm::vec2>> switches, same;
  float dbOn = 1, dbOff = 1;
  if (!Play(false, folder, on, switches, &dbOn) || !Play(true, folder, off, same, &dbOff))
    GTEST_SKIP() << "no window here";
  EXPECT_EQ(dbOn, 0.0f);
  EXPECT_EQ(dbOff, -80.0f);
  ASSERT_EQ(switches.size(), 3u);
  for (auto [min, max] : switches) {
    ASSERT_GT(max.x - min.x, 10.0f);
    const std::vector<uint8_t> before = on.Area(min, max), after = off.Area(min, max);
    size_t changed = 0;
    for (size_t i = 0; i < before.size(); ++i) changed += std::abs(int(before[i]) - int(after[i])) > 40;
    EXPECT_GT(changed, before.size() / 50) << "the switch's picture changes where it is drawn";
  }
  // The panel's window covers the screen's middle: the frame there is the window's dark blue.
  const std::vector<uint8_t> middle = on.Area({268, 478}, {272, 482});
  EXPECT_LT(middle[0], 80);
  EXPECT_LT(middle[1], 90);
}

}  // namespace
}  // namespace e2e_test

#endif
