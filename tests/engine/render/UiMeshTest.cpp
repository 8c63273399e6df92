// The UI's triangles: images (plain, filled, nine-sliced, greyed, pressed), texts, canvas group
// fading and RectMask2D clipping, in the UI system's drawing order; a panel easing closed.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <algorithm>

#include "engine/Log.h"
#include "engine/graphics/Material.h"
#include "engine/render/TestAtlas.h"
#include "engine/render/UiDump.h"
#include "engine/render/UiMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FitInSafeArea.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiTestScene.h"
#include "support/Matchers.h"

namespace {

// The screen-space box of a run of vertices.
struct Box {
  // The box starts inside out so that the first vertex replaces both corners; a run of no vertices
  // leaves it that way.
  glm::vec2 lo{1e9f}, hi{-1e9f};
};
// The run must lie within the vector, as the indexing is unchecked; tests that would read past a
// short mesh assert the vertex count first.
Box BoxOf(const std::vector<UiVertex>& v, size_t first, size_t count) {
  Box b;
  for (size_t i = first; i < first + count; ++i) {
    b.lo = glm::min(b.lo, v[i].position);
    b.hi = glm::max(b.hi, v[i].position);
  }
  return b;
}

// Red is in the lowest byte and alpha in the highest: 0x80004080 unpacks to about (0.5, 0.25, 0,
// 0.5).
glm::vec4 Unpack(uint32_t c) {
  return glm::vec4(c & 255, (c >> 8) & 255, (c >> 16) & 255, c >> 24) / 255.0f;
}

class UiMeshTest : public ::testing::Test {
 protected:
  UiTestScene ui{1080, 1920};  // canvas units are pixels
  UiMesh mesh{TestAtlas()};

  // Draws one frame. The tick comes first so that input and easing have moved on before the
  // triangles are made, and Clear() drops the last frame's, so a test that builds twice sees only
  // the newer ones.
  void Build() {
    ui.engine.Tick(1.0f / 60.0f);
    mesh.Clear();
    mesh.AddCanvases(ui.engine);
  }
};

TEST_F(UiMeshTest, APlainImageIsTwoTrianglesOverItsRectangle) {
  Image& image = ui.AddImage("Panel", {100, -200}, {300, 100});
  image.color = glm::vec4(1.0f, 0.5f, 0.0f, 0.5f);
  Build();
  ASSERT_EQ(mesh.vertices().size(), 6u);
  Box b = BoxOf(mesh.vertices(), 0, 6);
  // Positions count from the screen's centre (540, 960), and the rectangle is centred on its own
  // position, so it spans 490 to 790 across and 710 to 810 up.
  EXPECT_EQ(b.lo, glm::vec2(540 + 100 - 150, 960 - 200 - 50));
  EXPECT_EQ(b.hi, glm::vec2(540 + 100 + 150, 960 - 200 + 50));
  glm::vec4 c = Unpack(mesh.vertices()[0].color);
  // Red, green and blue are already multiplied by the alpha of 0.5. The tolerance leaves room for
  // rounding to 8 bits, where one step is about 0.004.
  EXPECT_THAT(c, ColorNear({0.5f, 0.25f, 0.0f, 0.5f}, 0.01f)) << "premultiplied";
  // An image without a sprite samples the atlas's white region, so its own colour shows unchanged.
  EXPECT_EQ(mesh.vertices()[0].uv, TestAtlas().White().uvMin);
  ASSERT_EQ(mesh.batches().size(), 1u);
  EXPECT_FALSE(mesh.batches()[0].clip);
}

TEST_F(UiMeshTest, AFilledImageCoversItsFillPolygonWithMatchingPicture) {
  Image& bar = ui.AddImage("Bar", {0, 0}, {400, 40});
  bar.sprite = "circle";
  bar.fillAmount = 0.25f;
  Build();
  ASSERT_EQ(mesh.vertices().size(), 6u);
  Box b = BoxOf(mesh.vertices(), 0, 6);
  // The bar runs from 340 to 740, so a fill of 0.25 leaves 340 to 440, still a rectangle of two
  // triangles.
  EXPECT_FLOAT_EQ(b.hi.x - b.lo.x, 100.0f) << "a quarter of the width, from the left";
  EXPECT_FLOAT_EQ(b.lo.x, 540 - 200);
  const AtlasRegion& circle = *TestAtlas().Sprite("circle");
  float maxU = 0.0f;
  for (const UiVertex& v : mesh.vertices()) maxU = std::max(maxU, v.uv.x);
  // The u coordinate must stop a quarter of the way across the circle's region; reaching uvMax.x
  // would squeeze the whole picture into the filled part.
  EXPECT_NEAR(maxU, circle.uvMin.x + (circle.uvMax.x - circle.uvMin.x) * 0.25f, 1e-5f) << "the picture is cut, not squeezed";

  bar.fillAmount = 0.0f;
  Build();
  EXPECT_TRUE(mesh.vertices().empty());
}

TEST_F(UiMeshTest, ANineSlicedFrameKeepsItsCorners) {
  Image& frame = ui.AddImage("Frame", {0, 0}, {600, 200});
  frame.sprite = "rounded";
  Build();
  // Three columns by three rows of pieces, each two triangles, make 54 vertices.
  EXPECT_EQ(mesh.vertices().size(), 9u * 6u);
  const AtlasRegion& rounded = *TestAtlas().Sprite("rounded");
  // The bottom-left corner piece is the border's size on screen, at one pixel per canvas unit.
  Box corner = BoxOf(mesh.vertices(), 0, 6);
  EXPECT_FLOAT_EQ(corner.hi.x - corner.lo.x, rounded.border.x);
  EXPECT_FLOAT_EQ(corner.hi.y - corner.lo.y, rounded.border.y);
}

TEST_F(UiMeshTest, GreyingPressingAndFadingChangeTheColour) {
  // The image holds only a pointer to this material, so it has to outlive both builds.
  Material grey;
  grey.SetFloat("_EffectAmount", 1.0f);
  Image& locked = ui.AddImage("Locked", {-300, 0}, {100, 100});
  locked.material = &grey;
  Button& button = ui.AddButton("Buy", {300, 0}, {200, 100});
  GameObject& group = ui.Node("Faded", NodeLayout{}).gameObject();
  group.AddComponent<CanvasGroup>().alpha = 0.5f;
  Image& faded = ui.AddImage("Inside", {0, 0}, {50, 50}, &group.transform());
  (void)faded;
  Build();
  // Three graphics of six vertices each, in the order they were added: the locked image from 0,
  // the button from 6 and the faded image from 12. The indices below rely on this order.
  ASSERT_EQ(mesh.vertices().size(), 18u);
  EXPECT_EQ(mesh.vertices()[0].grey, 1.0f);
  EXPECT_EQ(mesh.vertices()[6].grey, 0.0f);
  EXPECT_EQ(Unpack(mesh.vertices()[6].color), glm::vec4(1.0f)) << "not pressed yet";
  EXPECT_NEAR(Unpack(mesh.vertices()[12].color).w, 0.5f, 0.01f) << "the canvas group's alpha";

  ui.engine.System<EventSystem>();
  // This is the button's centre. The press is injected before Build(), whose tick lets the button
  // take it up before its vertices are made.
  ui.input().InjectPointerDown({540 + 300, 960});
  Build();
  ASSERT_TRUE(button.isPressed());
  glm::vec4 pressed = Unpack(mesh.vertices()[6].color);
  EXPECT_LT(pressed.x, 0.85f) << "a held button darkens";
  // Since colours are premultiplied, a full alpha shows that the button became darker and not more
  // transparent.
  EXPECT_EQ(pressed.w, 1.0f);
}

TEST_F(UiMeshTest, APanelEasingClosedIsDrawnFadedAndSmallerUntilItsEaseEnds) {
  Image& window = ui.AddImage("Window", {0, 0}, {600, 800});
  window.gameObject().AddComponent<FitInSafeArea>();
  // Lets the panel settle first, so that openWidth is its full width and not one taken partway
  // through opening.
  ui.engine.Seconds(1.0);
  Build();
  ASSERT_EQ(mesh.vertices().size(), 6u);
  const float openWidth = BoxOf(mesh.vertices(), 0, 6).hi.x - BoxOf(mesh.vertices(), 0, 6).lo.x;
  window.gameObject().SetActive(false);
  // Two frames, about 0.033 seconds, carry the ease far enough to measure while leaving it
  // unfinished.
  Build();
  Build();
  ASSERT_EQ(mesh.vertices().size(), 6u) << "still drawn, closing";
  EXPECT_TRUE(CollectUiDump(ui.engine, TestAtlas()).elements.empty()) << "but closed for the UI dump";
  EXPECT_LT(Unpack(mesh.vertices()[0].color).w, 0.95f);
  EXPECT_GT(Unpack(mesh.vertices()[0].color).w, 0.0f);
  EXPECT_LT(BoxOf(mesh.vertices(), 0, 6).hi.x - BoxOf(mesh.vertices(), 0, 6).lo.x, openWidth);
  // This comes on top of the two frames already passed, so the ease is certainly over.
  ui.engine.Seconds(FitInSafeArea::kCloseTime);
  Build();
  EXPECT_TRUE(mesh.vertices().empty()) << "gone once closed";
}

TEST_F(UiMeshTest, AMaskClipsWhatIsBelowIt) {
  RectTransform& window = ui.Node("Window", NodeLayout{.sizeDelta = {200, 100}});
  window.gameObject().AddComponent<RectMask2D>();
  ui.AddImage("Row", {0, 0}, {400, 400}, &window.transform());
  ui.AddImage("Outside", {300, 300}, {50, 50});
  Build();
  // The row and the outside image need different clips, so they cannot share a batch. The window
  // itself has no graphic and adds no vertices.
  ASSERT_EQ(mesh.batches().size(), 2u);
  ASSERT_TRUE(mesh.batches()[0].clip);
  // The clip is the mask's rectangle as corner and size: 440, 910, 200, 100. The row is larger,
  // but its six vertices stay whole because the cut is left to the batch's clip.
  EXPECT_EQ(*mesh.batches()[0].clip, (ClipRect{540 - 100, 960 - 50, 200, 100}));
  EXPECT_EQ(mesh.batches()[0].count, 6u);
  EXPECT_FALSE(mesh.batches()[1].clip) << "a graphic outside the mask is drawn whole";
}

TEST_F(UiMeshTest, TextsDrawAsDistanceFieldGlyphs) {
  GameObject& g = ui.Node("Label", NodeLayout{.sizeDelta = {600, 100}}).gameObject();
  RichTextLabel& label = g.AddComponent<RichTextLabel>();
  label.text = "+1 <sprite=2>";
  label.fontSize = 50;
  Build();
  // Three quads of six vertices; the space between them only moves the pen. The icon therefore
  // starts at vertex 12.
  ASSERT_EQ(mesh.vertices().size(), 18u) << "'+', '1' and the stone icon";
  EXPECT_EQ(mesh.vertices()[0].glyph, 1.0f);
  EXPECT_EQ(mesh.vertices()[12].glyph, 0.0f) << "the icon is a picture";
}

TEST_F(UiMeshTest, AnUnknownSpriteIsAPlainRectangleReportedOnce) {
  LogCapture log;
  ui.AddImage("A", {0, 0}, {10, 10}).sprite = "no_such_picture";
  ui.AddImage("B", {20, 0}, {10, 10}).sprite = "no_such_picture";
  Build();
  Build();
  EXPECT_EQ(mesh.vertices().size(), 12u);
  EXPECT_EQ(mesh.vertices()[0].uv, TestAtlas().White().uvMin);
  // Two images over two builds meet the missing name four times, yet one line is expected, so the
  // report has to be remembered across Clear().
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const LogCapture::Line& l) { return l.text.find("no_such_picture") != std::string::npos; }),
            1);
  EXPECT_EQ(mesh.missingSprites(), std::set<std::string>{"no_such_picture"});
}

}  // namespace

#endif
