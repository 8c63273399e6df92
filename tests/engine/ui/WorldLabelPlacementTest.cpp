// WorldLabelPlacement: a world label kept whole inside the screen's safe area, moved in from a
// notch's edge, shrunk when it is larger than the safe area, hidden with its anchor off screen.
#include <gtest/gtest.h>

#include "engine/ui/UISystem.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiTestScene.h"

namespace {

struct Placed {
  glm::vec2 lo, hi;
};

Placed Corners(const Image& image) {
  auto c = image.rectTransform().GetWorldCorners();
  return {glm::vec2(c[0]), glm::vec2(c[2])};
}

class WorldLabels : public ::testing::Test {
 protected:
  WorldLabels() : ui(540, 960) {
    ui.engine.System<Screen>().SetSafeAreaInsets({0, 60, 0, 40});  // a notch, a home indicator
    label = &ui.AddImage("Label", {0, 0}, {300, 100});
    auto& group = label->gameObject().AddComponent<UiGroup>();
    group.layer = UiLayer::WorldLabel;
  }
  // Game code puts the label over its anchor, then the frame's UI work places it.
  void PlaceAt(glm::vec2 pixel, float scale = 1.0f) {
    label->transform().SetPosition({pixel, 0.0f});
    label->transform().SetLocalScale(glm::vec3(scale));
    ui.engine.System<UISystem>().EndFrame();
  }
  UiTestScene ui;
  Image* label = nullptr;
};

TEST_F(WorldLabels, AtTheNotchItMovesDownIntoTheSafeArea) {
  PlaceAt({270, 940});  // its top 25 px above the screen's, under the notch
  const Placed at = Corners(*label);
  EXPECT_NEAR(at.hi.y, 900.0f, 0.5f) << "its top at the safe area's";
  EXPECT_NEAR(at.hi.x - at.lo.x, 150.0f, 0.5f) << "whole, not shrunk";
}

TEST_F(WorldLabels, OneLargerThanTheSafeAreaShrinksToFitIt) {
  PlaceAt({270, 480}, 4.0f);  // 600 x 200 px on a 540 px wide screen
  const Placed at = Corners(*label);
  EXPECT_LE(at.hi.x - at.lo.x, 540.5f);
  EXPECT_GE(at.lo.x, -0.5f);
  EXPECT_LE(at.hi.x, 540.5f);
  EXPECT_FALSE(ui.engine.System<UISystem>().DrawOrder().empty()) << "still drawn";
}

TEST_F(WorldLabels, WithItsAnchorOffTheScreenItIsHidden) {
  PlaceAt({270, -30});
  EXPECT_TRUE(ui.engine.System<UISystem>().DrawOrder().empty());
  PlaceAt({270, 480});
  EXPECT_FALSE(ui.engine.System<UISystem>().DrawOrder().empty()) << "back once its anchor is on screen";
}

}  // namespace
