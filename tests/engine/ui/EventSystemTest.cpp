// Pointer events of the UI: clicks on buttons, and the down / up / enter / exit a long-press
// element (the cheats opener) relies on, all driven through injected input and whole frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestScene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
const glm::vec2 kCentre{540, 960};
const glm::vec2 kElsewhere{100, 100};

// Records the pointer events it receives, like an element held for a long press.
class PressRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler {
 public:
  std::vector<std::string> events;
  void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
  void OnPointerEnter(const PointerEventData&) override { events.push_back("enter"); }
  void OnPointerExit(const PointerEventData&) override { events.push_back("exit"); }
};

struct ClickScene : UiTestScene {
  ClickScene() {
    button = &AddButton("Buy", {0, 0}, {200, 100});
    button->onClick.AddUnownedListener([this] { ++clicks; });
  }
  Button* button;
  int clicks = 0;
};

TEST(EventSystem, DownAndUpOnAButtonClickItOnce) {
  ClickScene ui;
  ui.input().InjectPointerDown(kCentre);
  ui.engine.Tick(kDt);
  EXPECT_EQ(0, ui.clicks);  // a click needs the release
  EXPECT_TRUE(ui.button->isPressed());
  ui.input().InjectPointerUp(kCentre + glm::vec2(30, 10));  // still on the button
  ui.engine.Tick(kDt);
  EXPECT_EQ(1, ui.clicks);
  EXPECT_FALSE(ui.button->isPressed());
  ui.engine.Tick(kDt);
  EXPECT_EQ(1, ui.clicks);

  // Pressed and released between two frames: still one click, in the next frame.
  ui.Tap(kCentre);
  EXPECT_EQ(2, ui.clicks);
}

TEST(EventSystem, AClickedButtonSquashesAndSpringsBackToItsScaleEvenWhileTheGameIsPaused) {
  ClickScene ui;
  Transform& t = ui.button->transform();
  t.SetLocalScale(glm::vec3(1.5f));  // a button authored at another scale keeps it
  ui.engine.time().SetTimeScale(0.0f);
  ui.input().InjectPointerDown(kCentre);
  ui.engine.Tick(kDt);
  EXPECT_EQ(t.localScale(), glm::vec3(1.5f)) << "nothing moves before the click is decided";
  ui.input().InjectPointerUp(kCentre);
  ui.engine.Frames(3);
  EXPECT_EQ(1, ui.clicks);
  EXPECT_LT(t.localScale().x, 1.5f) << "squashed on unscaled time";
  ui.engine.Frames(static_cast<int>(Button::kClickTime / kDt) + 2);
  EXPECT_EQ(t.localScale(), glm::vec3(1.5f));
}

TEST(EventSystem, NoClickWithoutPressAndReleaseOnTheSameActiveInteractableButton) {
  ClickScene ui;
  ui.input().InjectPointerDown(kCentre);
  ui.input().InjectPointerUp(kElsewhere);
  ui.engine.Tick(kDt);
  EXPECT_EQ(0, ui.clicks) << "released elsewhere";

  ui.input().InjectPointerDown(kElsewhere);
  ui.input().InjectPointerMove(kCentre);
  ui.input().InjectPointerUp(kCentre);
  ui.engine.Tick(kDt);
  EXPECT_EQ(0, ui.clicks) << "pressed elsewhere, released on the button";

  Button& other = ui.AddButton("Sell", {300, 0}, {200, 100});
  int otherClicks = 0;
  other.onClick.AddUnownedListener([&] { ++otherClicks; });
  ui.input().InjectPointerDown(kCentre);
  ui.input().InjectPointerUp(kCentre + glm::vec2(300, 0));
  ui.engine.Tick(kDt);
  EXPECT_EQ(0, ui.clicks + otherClicks) << "pressed on one button, released on another";

  ui.button->interactable = false;
  ui.Tap(kCentre);
  EXPECT_EQ(0, ui.clicks) << "not interactable";
  ui.button->interactable = true;

  ui.button->gameObject().AddComponent<CanvasGroup>().interactable = false;
  ui.Tap(kCentre);
  EXPECT_EQ(0, ui.clicks) << "in a locked canvas group";
  ui.button->GetComponent<CanvasGroup>()->interactable = true;

  ui.input().InjectPointerDown(kCentre);
  ui.engine.Tick(kDt);
  ui.button->gameObject().SetActive(false);  // the screen closed under the finger
  ui.input().InjectPointerUp(kCentre);
  ui.engine.Tick(kDt);
  ui.button->gameObject().SetActive(true);
  EXPECT_EQ(0, ui.clicks) << "deactivated while held";

  ui.Tap(kCentre);
  EXPECT_EQ(1, ui.clicks) << "and clickable again afterwards";
}

TEST(EventSystem, AClickReachesTheButtonThroughItsCaptionImage) {
  ClickScene ui;
  ui.AddImage("Icon", {0, 0}, {50, 50}, &ui.button->transform());  // drawn over the button
  ui.Tap(kCentre);
  EXPECT_EQ(1, ui.clicks);
}

TEST(EventSystem, LongPressElementHearsDownExitAndUp) {
  UiTestScene ui;
  PressRecorder& opener = ui.AddImage("Opener", {0, 0}, {200, 200}).gameObject().AddComponent<PressRecorder>();

  ui.input().InjectPointerDown(kCentre);
  ui.engine.Tick(kDt);
  ui.input().InjectPointerMove(kCentre + glm::vec2(50, 0));  // slides within the element
  ui.engine.Tick(kDt);
  EXPECT_EQ((std::vector<std::string>{"enter", "down"}), opener.events);

  ui.input().InjectPointerMove(kElsewhere);  // slides off
  ui.engine.Tick(kDt);
  ui.input().InjectPointerUp(kElsewhere);  // the press still hears its release
  ui.engine.Tick(kDt);
  EXPECT_EQ((std::vector<std::string>{"enter", "down", "exit", "up"}), opener.events);

  opener.events.clear();
  ui.Tap(kCentre);  // lifting the finger leaves the element
  EXPECT_EQ((std::vector<std::string>{"enter", "down", "up", "exit"}), opener.events);

  // An element that closes under a still finger is left as well.
  opener.events.clear();
  Image& cover = ui.AddImage("Cover", {0, 0}, {400, 400});
  cover.gameObject().SetActive(false);
  ui.input().InjectPointerDown(kCentre);
  ui.engine.Tick(kDt);
  cover.gameObject().SetActive(true);
  ui.engine.Tick(kDt);
  EXPECT_EQ((std::vector<std::string>{"enter", "down", "exit"}), opener.events);
}

TEST(EventSystem, PointerOverUIIsTrueOnlyOverUI) {
  ClickScene ui;
  const EventSystem* events = ui.engine.FindSystem<EventSystem>();
  ASSERT_NE(nullptr, events) << "a canvas brings the event system";
  EXPECT_TRUE(events->IsPointerOverUI(kCentre));
  EXPECT_FALSE(events->IsPointerOverUI(kElsewhere));

  ui.input().InjectPointerDown(kCentre);
  ui.engine.Tick(kDt);
  EXPECT_TRUE(events->IsPointerOverUI());  // at the pointer's own position
  EXPECT_EQ(&ui.button->gameObject(), events->pressed());
}

TEST(EventSystem, AClickListenerMayDestroyItsButton) {
  ClickScene ui;
  ui.button->onClick.AddUnownedListener([&] { ui.engine.DestroyImmediate(ui.button->gameObject()); });
  ui.Tap(kCentre);
  EXPECT_EQ(1, ui.clicks);
  ui.Tap(kCentre);
  EXPECT_EQ(1, ui.clicks);
}

}  // namespace
