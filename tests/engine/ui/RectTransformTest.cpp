// Placing UI nodes: anchors, pivots and anchored positions become pixel positions on screens of
// different sizes, and nodes moved through their Transform stay where they were put.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/ui/UiTestScene.h"
#include "support/Matchers.h"

namespace {

constexpr float kEps = 0.01f;

struct PlacementCase {
  const char* name;
  NodeLayout layout;
  // Pixel position of the pivot and size in canvas units, on 1080 x 1920 (scale 1) and on
  // 1200 x 1600 (scale 1600 / 1920, a canvas of 1440 x 1920 units).
  glm::vec2 pixelsTall;
  glm::vec2 sizeTall;
  glm::vec2 pixelsWide;
  glm::vec2 sizeWide;
};

const float kWide = 1600.0f / 1920.0f;

const PlacementCase kPlacements[] = {
    {"centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
     {540, 960}, {200, 100}, {600, 800}, {200, 100}},
    {"top right corner", {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}},
     {1060, 1890}, {200, 100}, {1200 - 20 * kWide, 1600 - 30 * kWide}, {200, 100}},
    {"bottom left corner", {{0, 0}, {0, 0}, {0, 0}, {50, 80}, {10, 10}},
     {50, 80}, {10, 10}, {50 * kWide, 80 * kWide}, {10, 10}},
    {"bottom centre", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {10, 10}},
     {540, 100}, {10, 10}, {600, 100 * kWide}, {10, 10}},
    {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}},
     {540, 960}, {980, 1720}, {600, 800}, {1340, 1720}},
    {"top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 150}},
     {540, 1910}, {1080, 150}, {600, 1600 - 10 * kWide}, {1440, 150}},
    {"pivot away from the anchor", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {10, 10}, {50, 50}},
     {550, 970}, {50, 50}, {600 + 10 * kWide, 800 + 10 * kWide}, {50, 50}},
    {"stretched with the pivot in a corner", {{0.25f, 0}, {0.75f, 0}, {0, 0}, {0, 0}, {0, 40}},
     {270, 0}, {540, 40}, {360 * kWide, 0}, {720, 40}},
};

TEST(RectTransform, PlacesNodesInPixelsOnScreensOfTwoSizes) {
  for (const PlacementCase& c : kPlacements) {
    UiTestScene ui(1080, 1920);
    RectTransform& rt = ui.Node(c.name, c.layout);
    ui.engine.Tick(1.0f / 60.0f);
    EXPECT_THAT(glm::vec2(rt.transform().position()), VecNear(c.pixelsTall, kEps)) << c.name << " on 1080 x 1920";
    EXPECT_THAT(rt.size(), VecNear(c.sizeTall, kEps)) << c.name << " size on 1080 x 1920";

    // The screen changes (a resized window): the next frame's layout follows it.
    ui.engine.System<Screen>().SetSize(1200, 1600);
    ui.engine.Tick(1.0f / 60.0f);
    EXPECT_THAT(glm::vec2(rt.transform().position()), VecNear(c.pixelsWide, kEps)) << c.name << " on 1200 x 1600";
    EXPECT_THAT(rt.size(), VecNear(c.sizeWide, kEps)) << c.name << " size on 1200 x 1600";
    EXPECT_THAT(rt.anchoredPosition(), VecNear(c.layout.anchoredPosition, kEps))
        << c.name << " keeps its anchored position";
  }
}

TEST(RectTransform, ChildIsPlacedInsideItsParentsRectangle) {
  UiTestScene ui(1080, 1920);
  RectTransform& parent = ui.Node("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 200}});
  RectTransform& child = ui.Node("Badge", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}}, &parent.transform());
  // Placed as soon as it is set up, before any frame.
  EXPECT_THAT(glm::vec2(child.transform().position()), VecNear({450, 870}, kEps)) << "child at the parent's lower left";

  ui.engine.System<Screen>().SetSize(1200, 1600);
  ui.engine.Tick(1.0f / 60.0f);
  EXPECT_THAT(glm::vec2(child.transform().position()),
              VecNear({600 + 100 * kWide - 190 * kWide, 800 - 90 * kWide}, kEps))
      << "on the wider screen";

  // Growing the parent moves a child anchored to its corner at once.
  parent.SetSizeDelta({600, 200});
  EXPECT_THAT(glm::vec2(child.transform().position()),
              VecNear({600 + 100 * kWide - 290 * kWide, 800 - 90 * kWide}, kEps))
      << "after the parent grew";
}

TEST(RectTransform, AScreenClosedWhileTheWindowChangedIsPlacedAnewWhenItOpens) {
  UiTestScene ui(1080, 1920);
  RectTransform& screen = ui.Node("Screen", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  RectTransform& button = ui.Node("Exit", {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100}}, &screen.transform());
  screen.gameObject().SetActive(false);
  ui.engine.System<Screen>().SetSize(1200, 1600);
  ui.engine.Tick(1.0f / 60.0f);
  screen.gameObject().SetActive(true);  // the frame's layouts skipped it while it was closed
  EXPECT_THAT(glm::vec2(button.transform().position()), VecNear({1200 - 20 * kWide, 1600 - 20 * kWide}, kEps))
      << "placed on the new screen the moment it opens";
}

TEST(RectTransform, TransformPositionWrittenByGameCodeBecomesTheAnchoredPosition) {
  UiTestScene ui(1080, 1920);
  RectTransform& arrow = ui.Node("Arrow", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
  arrow.transform().SetPosition({300, 400, 0});  // an edge arrow placed in screen pixels
  EXPECT_EQ(glm::vec2(-240, -560), arrow.anchoredPosition());

  ui.engine.Tick(1.0f / 60.0f);
  EXPECT_THAT(glm::vec2(arrow.transform().position()), VecNear({300, 400}, kEps)) << "the layout keeps the moved node";

  // Half the pixels per canvas unit: the node keeps its place on the canvas, not its pixels.
  ui.engine.System<Screen>().SetSize(540, 960);
  ui.engine.Tick(1.0f / 60.0f);
  EXPECT_THAT(glm::vec2(arrow.transform().position()), VecNear({150, 200}, kEps)) << "after the screen shrank";

  // A later change of another field keeps the moved position too.
  arrow.transform().SetPosition({100, 100, 0});
  arrow.SetSizeDelta({80, 80});
  EXPECT_THAT(glm::vec2(arrow.transform().position()), VecNear({100, 100}, kEps)) << "after a size change";
}

TEST(RectTransform, CornersAndContainmentFollowRotationAndScale) {
  UiTestScene ui(1080, 1920);
  RectTransform& rt = ui.Node("Cue", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
  auto corners = rt.GetWorldCorners();
  EXPECT_THAT(glm::vec2(corners[0]), VecNear({440, 910}, kEps)) << "bottom left";
  EXPECT_THAT(glm::vec2(corners[2]), VecNear({640, 1010}, kEps)) << "top right";
  EXPECT_TRUE(rt.ContainsScreenPoint({440, 910}));  // edges count
  EXPECT_FALSE(rt.ContainsScreenPoint({540, 1020}));

  rt.transform().SetLocalEulerAngles({0, 0, 90});  // now 100 wide and 200 high
  EXPECT_TRUE(rt.ContainsScreenPoint({540, 1050}));
  EXPECT_FALSE(rt.ContainsScreenPoint({620, 960}));

  rt.transform().SetLocalScale(glm::vec3(0.0f));  // a cue shrunk away covers nothing
  EXPECT_FALSE(rt.ContainsScreenPoint({540, 960}));
}

TEST(RectTransform, SetSizeKeepsTheAnchorsAndSetsTheSizeDelta) {
  UiTestScene ui(1080, 1920);
  RectTransform& bar = ui.Node("Bar", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 20}});
  bar.SetSize({1000, 30});
  EXPECT_EQ(glm::vec2(1000, 30), bar.size());
  EXPECT_EQ(glm::vec2(-80, 30), bar.sizeDelta());
}

TEST(Canvas, ScaleFactorMatchesTheScreenHeightByDefault) {
  EXPECT_FLOAT_EQ(0.5f, Canvas::ScaleFactor({540, 960}, {1080, 1920}, 1.0f));
  EXPECT_FLOAT_EQ(1600.0f / 1920.0f, Canvas::ScaleFactor({1200, 1600}, {1080, 1920}, 1.0f));
  EXPECT_FLOAT_EQ(2.0f, Canvas::ScaleFactor({2160, 1000}, {1080, 1920}, 0.0f));  // by width
  // Halfway between twice as wide and half as high is the reference scale.
  EXPECT_FLOAT_EQ(1.0f, Canvas::ScaleFactor({2160, 960}, {1080, 1920}, 0.5f));

  UiTestScene ui(540, 960);
  EXPECT_EQ(glm::vec2(1080, 1920), ui.canvas->size());
  EXPECT_EQ(glm::vec3(270, 480, 0), ui.canvasObject->transform().position());
}

}  // namespace
