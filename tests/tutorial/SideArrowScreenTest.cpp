// SideArrowScreen: the inclusive bounds test, the border point the arrow slides to, its rotation
// toward the target, hiding while the target is on screen or when its owner switches it off.
#include <cmath>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/SideArrowScreen.h"

namespace tutorial_test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A 1080 x 1920 screen; the camera above the character looks down and forward (+Z), as the game's does.
struct ArrowScene {
  Engine engine;
  Camera* camera = nullptr;
  Transform* character = nullptr;
  Transform* building = nullptr;
  SideArrowScreen* arrow = nullptr;

  ArrowScene() {
    engine.System<Screen>().SetSize(1080, 1920);
    GameObject& cam = engine.scene().CreateObject("Camera");
    cam.transform().SetPosition({0, 12, -8});
    cam.transform().SetEulerAngles({55, 0, 0});
    camera = &cam.AddComponent<Camera>();
    character = &engine.scene().CreateObject("Character").transform();
    building = &engine.scene().CreateObject("Trader").transform();
    GameObject& canvas = engine.scene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& a = engine.scene().CreateObject("Arrow", &canvas.transform());
    a.AddComponent<RectTransform>();
    arrow = &a.AddComponent<SideArrowScreen>();
    arrow->arrow = &engine.scene().CreateObject("Picture", &a.transform()).transform();
    arrow->PreStart(camera, character, building);
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Tick(kDt);
  }
  bool Shown() const { return arrow->active && arrow->transform().localScale() == glm::vec3(1.0f); }
};

TEST(SideArrowScreen, ATargetExactlyOnTheInsetBoundCountsAsOnScreen) {
  ArrowScene s;
  s.building->SetPosition(s.camera->ScreenToWorldPoint({0.05f * 1080, 960, 15}));  // on the left bound
  s.arrow->WorldPointInScreenBounds(s.building->position(), *s.camera, 0.05f);
  // The margin is set to the viewport x as computed, so the point lies exactly on the bound.
  const float x = s.arrow->screenPosition.x;
  ASSERT_NEAR(x, 0.05f, 1e-4f);
  s.arrow->treshold = x;
  s.Frames();
  EXPECT_FALSE(s.Shown()) << "bounds are inclusive";
  s.arrow->treshold = std::nextafter(x, 1.0f);
  s.Frames();
  EXPECT_TRUE(s.Shown());
}

TEST(SideArrowScreen, SlidesAlongTheBorderInsetByTheMargin) {
  ArrowScene s;
  struct Case {
    glm::vec3 direction;  // world, from the character
    glm::vec2 expected;   // pixels
  };
  // Straight ahead shows as screen up, right as screen right; the inset is 1920 x 0.05 = 96.
  for (Case c : {Case{{0, 0, 1}, {540, 1872}}, Case{{1, 0, 0}, {1032, 960}}, Case{{-1, 0, 0}, {48, 960}},
                 Case{{0, 0, -1}, {540, 48}}}) {
    glm::vec2 at = SideArrowScreen::GetClampedScreenPositionFromWorldPoint(c.direction, *s.camera, 0.05f);
    EXPECT_NEAR(at.x, c.expected.x, 0.01f) << c.direction.x << "," << c.direction.z;
    EXPECT_NEAR(at.y, c.expected.y, 0.01f) << c.direction.x << "," << c.direction.z;
  }
  glm::vec2 corner = SideArrowScreen::GetClampedScreenPositionFromWorldPoint(glm::normalize(glm::vec3(1, 0, 1)), *s.camera, 0.05f);
  EXPECT_NEAR(corner.x, 1032, 0.5f) << "a diagonal meets the side border of a tall screen";
  EXPECT_GT(corner.y, 960);
  EXPECT_LT(corner.y, 1872);
}

TEST(SideArrowScreen, PointsItsPictureTowardTheTargetOffScreen) {
  ArrowScene s;
  s.building->SetPosition({60, 0, 0});  // far to the right
  s.Frames();
  ASSERT_TRUE(s.Shown());
  const glm::vec3 at = s.arrow->transform().position();
  EXPECT_NEAR(at.x, 1032, 0.5f);
  EXPECT_NEAR(at.y, 960, 0.5f);
  // The rotation turns screen down toward the target: the picture is drawn pointing down.
  const glm::vec3 down = s.arrow->arrow->rotation() * glm::vec3(0, -1, 0);
  EXPECT_NEAR(down.x, 1.0f, 1e-4f);
  EXPECT_NEAR(down.y, 0.0f, 1e-4f);
}

TEST(SideArrowScreen, HidesWhileTheTargetIsOnScreenOrTheOwnerSwitchesItOff) {
  ArrowScene s;
  s.building->SetPosition({0, 0, 3});
  s.Frames();
  EXPECT_FALSE(s.Shown()) << "the target is in view";
  s.building->SetPosition({0, 0, 80});
  s.Frames();
  EXPECT_TRUE(s.Shown());
  s.arrow->work = false;
  s.Frames();
  EXPECT_FALSE(s.Shown()) << "off in the next frame, wherever the target is";
  s.arrow->work = true;
  s.arrow->target = nullptr;
  s.Frames();
  EXPECT_FALSE(s.Shown()) << "no target, no arrow";
  s.arrow->PreStart(s.camera, s.character, s.building);
  s.arrow->hideIfOnScreen = false;
  s.building->SetPosition({0, 0, 3});
  s.Frames();
  EXPECT_TRUE(s.Shown()) << "inverted: shown while the target is in view";
}

}  // namespace
}  // namespace tutorial_test
