// TutorialArrowComponent and TutorialArrow2DComponent: walking beyond the close distance and
// hovering at it, the hover height of the pair in use, the primary pair's precedence, the
// yaw-only turn, and the screen arrow sitting on its button or hiding.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/Matchers.h"
#include "tutorial/TutorialArrow2DComponent.h"
#include "tutorial/TutorialArrowComponent.h"

namespace {

struct ArrowScene {
  TestEngine engine;
  TutorialArrowComponent* arrow = nullptr;
  Transform* way = nullptr;
  Transform* hover = nullptr;
  Transform& character = engine.Object("Character", {0, 1, 0}).transform();
  Transform& tree = engine.Object("Tree", {0, 0, 10}).transform();
  Transform& camera = engine.Object("Camera", {0, 12, -8}).transform();

  ArrowScene() {
    GameObject& g = engine.Object("Arrow");
    arrow = &g.AddComponent<TutorialArrowComponent>();
    way = &engine.Object("Way", {}, &g.transform()).transform();
    hover = &engine.Object("Hover", {}, &g.transform()).transform();
    arrow->arrowWay = way;
    arrow->arrowObj = hover;
    engine.Frames(1);  // Start hides both models
    arrow->cam = &camera;
  }
  bool Walking() const { return way->gameObject().activeSelf() && !hover->gameObject().activeSelf(); }
  bool Hovering() const { return hover->gameObject().activeSelf() && !way->gameObject().activeSelf(); }
};

TEST(TutorialArrow, StartsHiddenAndHidesWithoutACompletePair) {
  ArrowScene s;
  EXPECT_FALSE(s.way->gameObject().activeSelf());
  EXPECT_FALSE(s.hover->gameObject().activeSelf());
  s.arrow->Set(&s.character, nullptr, 2);
  s.arrow->Upd();
  EXPECT_FALSE(s.way->gameObject().activeSelf());
  EXPECT_FALSE(s.hover->gameObject().activeSelf());
}

TEST(TutorialArrow, WalksAtThreeAndAHalfAndHoversAtExactlyThree) {
  ArrowScene s;
  s.character.SetPosition({0, 4, 10 - 3.5f});  // the height difference does not count
  s.arrow->Set(&s.character, &s.tree, 5);
  s.arrow->Upd();
  EXPECT_TRUE(s.arrow->closeDist);
  EXPECT_TRUE(s.Walking());

  s.character.SetPosition({0, 4, 10 - 3.0f});
  s.arrow->Upd();
  EXPECT_FALSE(s.arrow->closeDist);
  EXPECT_TRUE(s.Hovering());
  EXPECT_THAT(s.arrow->transform().position(), VecNear(glm::vec3(0, 5, 10), 1e-5f)) << "at the pair's height";
  s.arrow->Set(&s.character, &s.tree, 2);
  s.arrow->Upd();
  EXPECT_THAT(s.arrow->transform().position(), VecNear(glm::vec3(0, 2, 10), 1e-5f));
}

TEST(TutorialArrow, WalkingFollowsTheCharacterByTheFrameFraction) {
  ArrowScene s;
  s.character.SetPosition({4, 0, 0});
  s.arrow->Set(&s.character, &s.tree, 2);
  s.arrow->Upd();  // frame time 1/60 x 25: five twelfths of the gap
  EXPECT_NEAR(s.arrow->transform().position().x, 4.0f * 25.0f / 60.0f, 1e-4f);
}

TEST(TutorialArrow, ACompletePrimaryPairWinsAndAHalfOneDoesNot) {
  ArrowScene s;
  Transform& house = s.engine.Object("House", {20, 0, 0}).transform();
  s.character.SetPosition({0, 0, 10});  // at the tree, far from the house
  s.arrow->Set(&s.character, &s.tree, 5);
  s.arrow->SetPrimary(nullptr, &house, 3);
  s.arrow->Upd();
  EXPECT_EQ(s.arrow->currentTarget.get(), &s.tree);
  EXPECT_TRUE(s.Hovering());

  s.arrow->SetPrimary(&s.character, &house, 3);
  s.arrow->Upd();
  EXPECT_EQ(s.arrow->currentTarget.get(), &house);
  EXPECT_EQ(s.arrow->currentPoint.get(), &s.character);
  EXPECT_TRUE(s.Walking());
  s.character.SetPosition({20, 0, 1});
  s.arrow->Upd();
  EXPECT_THAT(s.arrow->transform().position(), VecNear(glm::vec3(20, 3, 0), 1e-5f)) << "the primary height";
}

TEST(TutorialArrow, NeverTilts) {
  ArrowScene s;
  Transform& high = s.engine.Object("Roof", {6, 9, 6}).transform();
  for (glm::vec3 at : {glm::vec3(0, 0, 0), glm::vec3(6, 0, 5)}) {  // walking, then hovering under a high camera
    s.character.SetPosition(at);
    s.arrow->Set(&s.character, &high, 2);
    s.arrow->Upd();
    const glm::vec3 e = s.arrow->transform().eulerAngles();
    EXPECT_NEAR(std::fmod(e.x + 360.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 0.0f, 1e-3f);
  }
}

TEST(TutorialArrow2D, SitsOnItsTargetAboveItsSiblingsAndHidesWithoutOne) {
  TestEngine engine;
  GameObject& canvas = engine.Object("Canvas");
  GameObject& button = engine.Object("Button", {300, 700, 0}, &canvas.transform());
  GameObject& g = engine.Object("Arrow2D", {}, &canvas.transform());
  engine.Object("Later", {}, &canvas.transform());
  GameObject& picture = engine.Object("Picture", {}, &g.transform());
  TutorialArrow2DComponent& arrow = g.AddComponent<TutorialArrow2DComponent>();
  engine.Frames(1);
  EXPECT_EQ(arrow.uiArrow.get(), &picture);
  EXPECT_EQ(g.transform().GetSiblingIndex(), 2) << "drawn last";
  EXPECT_FALSE(picture.activeSelf());

  arrow.target = &button.transform();
  engine.Frames(1);
  EXPECT_TRUE(picture.activeSelf());
  EXPECT_THAT(g.transform().position(), VecNear(button.transform().position(), 1e-5f));
  arrow.target = nullptr;
  engine.Frames(1);
  EXPECT_FALSE(picture.activeSelf());
}

}  // namespace
