// The window backend end to end: a GL context (offscreen when there is no display), the world
// and the UI drawn into it and read back. Skipped when no GL context can be made here.
// FROSTFIRE_TEST_DUMP=folder writes each rendered frame there as a PNG, to look at.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "engine/render/FrameRenderer.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderTestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiTypes.h"
#include "support/TempFolder.h"

namespace {

// Draws whole frames into a hidden window and judges them by the colours read back. The fixture
// shares one window and renderer, and its Render takes a scene through a tick, a screen resize,
// the drawing, the read-back and the swap, in that order. Picture holds the resulting bytes, four
// to a pixel with the top row first. Colours are judged by margins, such as red at least 40 above
// green, because lighting and fog shift the shades. The OpenGL ES test opens a window of its own,
// since it asks for another kind of context.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  glm::ivec3 At(int x, int y) const {  // y from the top
    // In a picture 270 wide, pixel (5, 2) starts at byte (2 * 270 + 5) * 4 = 2180. There is no
    // bounds check, so x and y must lie inside the picture.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  // Pixels clearly greener than they are blue: grass, not snow or sky.
  int GreenPixels() const {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        glm::ivec3 c = At(x, y);
        // The margin of 25 over blue keeps out white and bluish snow, and the test against red
        // keeps out browns: (90, 140, 80) counts, (237, 242, 255) does not.
        if (c.y > c.z + 25 && c.y > c.x) ++n;
      }
    return n;
  }
};

class RenderSmokeTest : public ::testing::Test {
 protected:
  // One window and renderer for the suite: opening a context and baking the atlas take a while.
  static void SetUpTestSuite() {
    // Without a display, SDL's offscreen driver renders through EGL with no X server at all.
    if (!NoDisplayReason().empty()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings settings;
    settings.width = 270;
    settings.height = 480;
    settings.hidden = true;
    settings.vsync = false;
    // The static pointer takes over ownership until TearDownTestSuite. When opening fails it stays
    // null, no renderer is made and openError_ keeps the reason.
    window_ = GameWindow::Open(settings, openError_).release();
    if (window_) renderer_ = new FrameRenderer(window_->gles(), UiAtlasSources{});
  }
  static void TearDownTestSuite() {
    // The renderer goes first, because the window holds the GL context that the renderer works in.
    delete renderer_;
    delete window_;
    renderer_ = nullptr;
    window_ = nullptr;
  }
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the tests can use window_ and renderer_
    // without checking them.
    if (!window_) GTEST_SKIP() << "no GL context here: " << openError_;
  }

  Picture Render(RenderTestScene& scene, float worldScale = 1.0f) {
    scene.engine.Tick(1.0f / 60.0f);
    glm::ivec2 size = window_->drawableSize();
    scene.engine.System<Screen>().SetSize(size.x, size.y);
    renderer_->Draw(scene.engine, size, nullptr, worldScale);
    Picture p;
    p.rgba = window_->ReadPixels(p.width, p.height);
    window_->Swap();
    if (const char* dump = std::getenv("FROSTFIRE_TEST_DUMP")) {
      static int n = 0;
      WritePng(std::string(dump) + "/render-" + std::to_string(n++) + ".png", p.width, p.height, p.rgba);
    }
    return p;
  }

  static inline GameWindow* window_ = nullptr;
  static inline FrameRenderer* renderer_ = nullptr;
  static inline std::string openError_;
};

TEST_F(RenderSmokeTest, DrawsTheWorldAndAWarmCircleThawsTheSnow) {
  RenderTestScene scene;
  Picture cold = Render(scene);
  ASSERT_GT(cold.width, 0);

  std::set<uint32_t> colours;
  for (size_t i = 0; i < cold.rgba.size(); i += 4)
    colours.insert(cold.rgba[i] | cold.rgba[i + 1] << 8 | cold.rgba[i + 2] << 16);
  EXPECT_GT(colours.size(), 50u) << "a lit, fogged scene has many shades, a blank frame one";
  // The camera looks at the origin, where the box stands, so the box covers the middle of the
  // frame.
  glm::ivec3 centre = cold.At(cold.width / 2, cold.height / 2);
  EXPECT_GT(centre.x, centre.y + 40) << "the red box stands where the camera looks";
  // Left of the box and nearer the camera: open ground, inside the circle published below.
  const int gx = cold.width / 4, gy = cold.height * 3 / 5;
  glm::ivec3 snow = cold.At(gx, gy);
  EXPECT_GT(snow.x, 150) << "the ground is bright snow";
  EXPECT_GE(snow.z, snow.y) << "snow is not green";

  scene.PublishCircle(1, {0, 0, 0}, 5.0f);
  Picture warm = Render(scene);
  glm::ivec3 grass = warm.At(gx, gy);
  EXPECT_GT(grass.y, grass.z + 25) << "grass inside the circle";
  // The thawed area must add at least a twentieth of the frame, which is 6480 pixels at 270 by
  // 480.
  EXPECT_GT(warm.GreenPixels(), cold.GreenPixels() + warm.width * warm.height / 20);
  glm::ivec3 far = warm.At(warm.width / 2, warm.height / 10);
  EXPECT_GE(far.z, far.y) << "snow stays outside the circle";

  scene.PublishCircle(1, {0, 0, 0}, 0.0f);
  // Compared with the cold frame and not with 0, because the tree's foliage may count as green
  // too.
  EXPECT_EQ(Render(scene).GreenPixels(), cold.GreenPixels()) << "a radius of 0 thaws nothing";
}

TEST_F(RenderSmokeTest, DrawsTheCanvasOverTheWorld) {
  RegisterUiTypes();
  RenderTestScene scene;
  GameObject& canvasObject = scene.engine.scene().CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();
  GameObject& panel = scene.engine.scene().CreateObject("Panel", &canvasObject.transform());
  RectTransform& rt = panel.AddComponent<RectTransform>();
  // The anchors span the whole top edge. With the pivot at the top, a size delta of (0, 300) makes
  // the panel as wide as its parent and hangs it 300 units down.
  rt.SetAnchors({0, 1}, {1, 1});
  rt.SetPivot({0.5f, 1});
  rt.SetSizeDelta({0, 300});
  Image& image = panel.AddComponent<Image>();
  image.color = glm::vec4(0.1f, 0.2f, 0.9f, 1.0f);

  Picture p = Render(scene);
  glm::ivec3 top = p.At(p.width / 2, 5);
  EXPECT_GT(top.z, 180) << "the blue panel covers the top of the screen";
  EXPECT_LT(top.x, 60);
  glm::ivec3 centre = p.At(p.width / 2, p.height / 2);
  // Shows that the canvas is laid over the world's picture and does not replace it.
  EXPECT_GT(centre.x, centre.y + 40) << "the world still shows below the panel";
}

// A lowered world resolution stretches the world over the whole window, while the UI keeps
// every pixel: a line one pixel high stays one sharp row.
TEST_F(RenderSmokeTest, AWorldAtFewerPixelsLeavesTheCanvasSharp) {
  RegisterUiTypes();
  RenderTestScene scene;
  GameObject& canvasObject = scene.engine.scene().CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();
  GameObject& line = scene.engine.scene().CreateObject("Line", &canvasObject.transform());
  RectTransform& rt = line.AddComponent<RectTransform>();
  rt.SetAnchors({0, 1}, {1, 1});
  rt.SetPivot({0.5f, 1});
  rt.SetSizeDelta({0, 1});
  rt.SetAnchoredPosition({0, -101});  // an odd row: a stretched half-resolution line would smear over two
  line.AddComponent<Image>().color = glm::vec4(0.1f, 0.2f, 0.9f, 1.0f);

  const Picture full = Render(scene);
  int row = -1;  // where the canvas put the line
  for (int y = 0; y < full.height && row < 0; ++y)
    if (full.At(full.width / 3, y).z > 180 && full.At(full.width / 3, y).x < 60) row = y;
  ASSERT_GT(row, 0);
  for (float scale : {0.5f, 0.37f}) {
    SCOPED_TRACE(scale);
    const Picture p = Render(scene, scale);
    ASSERT_EQ(p.width, full.width) << "the frame keeps the window's size";
    glm::ivec3 centre = p.At(p.width / 2, p.height / 2);
    EXPECT_GT(centre.x, centre.y + 40) << "the world fills the window: the red box is still where the camera looks";
    EXPECT_GT(p.At(p.width / 4, p.height * 3 / 5).x, 150) << "and the snow below it";
    for (int x : {3, p.width / 3, p.width - 4}) {
      EXPECT_EQ(p.At(x, row), full.At(x, row)) << "the line's row, as at full resolution";
      EXPECT_LT(p.At(x, row - 1).z - p.At(x, row - 1).x, 60) << "the rows either side are the world's";
      EXPECT_LT(p.At(x, row + 1).z - p.At(x, row + 1).x, 60);
    }
  }
  EXPECT_EQ(Render(scene, 1.0f).rgba, full.rgba) << "back at full resolution, the same frame";
}

TEST_F(RenderSmokeTest, WritesAScreenshotThatReadsBack) {
  RenderTestScene scene;
  Picture p = Render(scene);
  TempFolder folder;
  const std::filesystem::path file = folder / "shot.png";
  ASSERT_TRUE(WritePng(file, p.width, p.height, p.rgba));
  int w = 0, h = 0;
  std::vector<uint8_t> back = ReadPng(file, w, h);
  EXPECT_EQ(w, p.width);
  EXPECT_EQ(h, p.height);
  // PNG is lossless, so the bytes must match exactly; flipped rows or swapped channels would show
  // up here.
  EXPECT_EQ(back, p.rgba) << "rows stay in order: top row first";
  // A path that cannot be written is reported by the return value.
  EXPECT_FALSE(WritePng("/nonexistent-folder/shot.png", p.width, p.height, p.rgba));
}

// The world's parts are merged into one draw that is kept from frame to frame: a part that
// moves is drawn where it now is, one that goes is gone, and one that comes is drawn.
TEST_F(RenderSmokeTest, APartThatMovesGoesOrComesIsDrawnAsItNowIs) {
  RenderTestScene scene;
  // Clearly red pixels (the box) in the left, middle and right thirds of the picture.
  auto red = [](const Picture& p) {
    std::array<int, 3> thirds{};
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        glm::ivec3 c = p.At(x, y);
        if (c.x > c.y + 60 && c.x > c.z + 60) ++thirds[static_cast<size_t>(std::min(2, x * 3 / p.width))];
      }
    return thirds;
  };
  using Thirds = std::array<int, 3>;
  const Picture first = Render(scene);
  const Thirds atCentre = red(first);
  ASSERT_GT(atCentre[1], 100) << "the red box where the camera looks";
  EXPECT_EQ(atCentre[0] + atCentre[2], 0);
  EXPECT_EQ(Render(scene).rgba, first.rgba) << "an unchanged world, the same frame";

  scene.box->transform().SetPosition({3.5f, 0, 0});
  const Thirds moved = red(Render(scene));
  EXPECT_EQ(moved[1], 0) << "not where it was";
  EXPECT_GT(moved[0] + moved[2], 100) << "but to one side";
  const size_t side = moved[0] > 0 ? 0 : 2;

  scene.box->visible = false;
  EXPECT_EQ(red(Render(scene)), (Thirds{0, 0, 0})) << "a hidden box is gone";

  scene.box->visible = true;
  Model& other = scene.engine.scene().CreateObject("Other box").AddComponent<Model>();
  other.parts = scene.box->parts;
  other.transform().SetPosition({-3.5f, 0, 0});
  const Thirds two = red(Render(scene));
  EXPECT_GT(two[side], 100) << "the box back where it was moved to";
  EXPECT_GT(two[2 - side], 100) << "and a new one on the other side";
  EXPECT_EQ(two[1], 0);
}

TEST(RenderSmokeGles, TheSameShadersRunOnOpenGlEs) {
  if (!NoDisplayReason().empty()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowSettings settings;
  settings.width = 135;
  settings.height = 240;
  settings.hidden = true;
  settings.vsync = false;
  settings.preferGles = true;
  std::string error;
  std::unique_ptr<GameWindow> window = GameWindow::Open(settings, error);
  // Opening may succeed with a desktop context even though ES was preferred, so gles() is asked as
  // well; such a run would prove nothing about ES.
  if (!window || !window->gles()) GTEST_SKIP() << "no OpenGL ES context here: " << error;
  // Declared after the window, so it is destroyed before it, while the context still exists.
  FrameRenderer renderer(true, UiAtlasSources{});  // a shader outside ES 3.0 throws here
  RenderTestScene scene(135, 240);
  scene.PublishCircle(1, {0, 0, 0}, 5.0f);
  scene.engine.Tick(1.0f / 60.0f);
  glm::ivec2 size = window->drawableSize();
  scene.engine.System<Screen>().SetSize(size.x, size.y);
  renderer.Draw(scene.engine, size);
  int w = 0, h = 0;
  std::vector<uint8_t> rgba = window->ReadPixels(w, h);
  Picture p{w, h, rgba};
  glm::ivec3 centre = p.At(w / 2, h / 2);
  EXPECT_GT(centre.x, centre.y + 40) << "the red box";
  EXPECT_GT(p.GreenPixels(), w * h / 20) << "the thawed grass";
}

}  // namespace

#endif
