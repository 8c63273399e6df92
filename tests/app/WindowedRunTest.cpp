// The windowed run end to end, in a hidden window (offscreen when there is no display): it
// runs the frames asked for, writes the screenshot, the recording and the statistics, and
// stops when the game quits.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <cstdlib>
#include <filesystem>

#include "app/WindowedRun.h"
#include "engine/content/ContentError.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderTestScene.h"
#include "support/TempFolder.h"

namespace {

// Ends the game from inside a frame. With 3 the counter goes 2, 1, 0, so Quit is called in the
// third Update, and only once, since later values are below 0.
class QuitAfter final : public Component {
 public:
  int frames = 3;
  void Update() override {
    if (--frames == 0) engine().Quit();
  }
};

class WindowedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a display, SDL's offscreen driver renders with no X server at all.
    if (!WindowUnavailableReason().empty()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The last argument 0 keeps a value already set in the environment, so a driver chosen outside
    // the test wins.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    options_.width = 180;
    options_.height = 320;
    options_.hidden = true;
    options_.vsync = false;
  }
  TempFolder folder_;
  const std::filesystem::path& dir_ = folder_.root();
  WindowedRunOptions options_;
};

TEST_F(WindowedRunTest, RunsTheFramesAskedForAndWritesWhatWasAsked) {
  RenderTestScene scene;
  options_.frames = 5;
  options_.screenshot = dir_ / "shot.png";
  options_.record = dir_ / "input.txt";
  options_.stats = true;
  // Capturing has to begin before the run, because the statistics are printed to standard output.
  testing::internal::CaptureStdout();
  int code = RunWindowed(scene.engine, options_);
  std::string out = testing::internal::GetCapturedStdout();
  // Exit code 2 stands for a missing window as well as for a failed write. It is skipped only when
  // no screenshot exists; with one on disk it goes on and fails the check below.
  if (code == 2 && !std::filesystem::exists(options_.screenshot)) GTEST_SKIP() << "no window here";
  ASSERT_EQ(code, 0);
  EXPECT_EQ(scene.engine.time().frameCount(), 5u);
  EXPECT_TRUE(scene.engine.quitRequested()) << "the run ends with the game told to quit";
  int w = 0, h = 0;
  std::vector<uint8_t> shot = ReadPng(options_.screenshot, w, h);
  EXPECT_GT(w, 0);
  // Compares the shape, not the size, in whole numbers: 180 x 320 gives 2880 on both sides, and so
  // would a picture of the same shape with more pixels.
  EXPECT_EQ(w * 16, h * 9) << "the window's proportions";
  EXPECT_TRUE(std::filesystem::exists(options_.record));
  EXPECT_NE(out.find("5 frames, median"), std::string::npos) << out;
}

TEST_F(WindowedRunTest, StopsWhenTheGameQuits) {
  RenderTestScene scene;
  scene.engine.scene().CreateObject("Quitter").AddComponent<QuitAfter>();
  // A limit far above 3, so the run can only stop at the third frame because of Quit.
  options_.frames = 1000;
  int code = RunWindowed(scene.engine, options_);
  if (code == 2) GTEST_SKIP() << "no window here";
  EXPECT_EQ(code, 0);
  // The frame in which Quit is called is still counted, and no other frame follows it.
  EXPECT_EQ(scene.engine.time().frameCount(), 3u);
}

// What the first frame shows loads while the window opens: the frames asked for are all
// ticked and drawn, the first one included, whichever thread ticked it; a load that fails
// passes its error through, without a frame.
TEST_F(WindowedRunTest, TheFirstSceneLoadsWhileTheWindowOpens) {
  {
    RenderTestScene scene;
    options_.frames = 4;
    options_.screenshot = dir_ / "shot.png";
    bool loaded = false;
    options_.loadFirstFrame = [&loaded](Engine& engine) {
      engine.scene().CreateObject("Quitter").AddComponent<QuitAfter>().frames = 100;
      loaded = true;
    };
    int code = RunWindowed(scene.engine, options_);
    if (code == 2 && !std::filesystem::exists(options_.screenshot)) GTEST_SKIP() << "no window here";
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(scene.engine.time().frameCount(), 4u);
    ASSERT_EQ(scene.engine.scene().FindObjectsOfType<QuitAfter>().size(), 1u);
    EXPECT_EQ(scene.engine.scene().FindObjectsOfType<QuitAfter>()[0]->frames, 96) << "each frame updated it once";
  }
  RenderTestScene broken;  // one engine at a time
  options_.loadFirstFrame = [](Engine&) { throw ContentError("levels/Level_1.json", "", "no such file"); };
  EXPECT_THROW(RunWindowed(broken.engine, options_), ContentError);
  EXPECT_EQ(broken.engine.time().frameCount(), 0u);
}

TEST_F(WindowedRunTest, AScreenshotThatCannotBeWrittenIsAnError) {
  RenderTestScene scene;
  options_.frames = 1;
  // The parent folder is never created, so the file cannot be opened for writing.
  options_.screenshot = dir_ / "no-such-folder" / "shot.png";
  testing::internal::CaptureStderr();
  int code = RunWindowed(scene.engine, options_);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 2);
  EXPECT_NE(err.find("frostfire: "), std::string::npos) << "one line saying what went wrong: " << err;
}

}  // namespace

#endif
