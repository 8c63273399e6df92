// JoystickSystem: the dead zone, the knob, the camera's yaw, touches that start on the UI, release
// and the control block, and where the base appears on screens of other sizes.
#include <cmath>

#include <glm/geometric.hpp>

#include "PlayerTestScene.h"
#include "engine/ui/Button.h"
#include "framework/UIManager.h"
#include "player/JoystickSystem.h"
#include "support/Matchers.h"

namespace player_test {
namespace {

// Steers the joystick with injected pointer events and checks the direction it writes to the game
// data, the knob's offset and whether the base shows. JoystickScene wires a base and a knob image
// to the system; Press, DragTo and Release each inject one event and then run the frame that
// handles it. A press starts the touch with a zero direction, a later drag gives the direction
// from the touch point, and a release or the control block clears it. Whether a touch may steer is
// settled at the press, so tests on the UI and the block choose their state before it.
const glm::vec2 kTouch{700.0f, 1000.0f};

struct JoystickScene : PlayerTestScene {
  JoystickScene() {
    base = &AddImage("JoystickBase", {0, 0}, {200, 200}).rectTransform();
    knob = &AddImage("JoystickKnob", {0, 0}, {80, 80}).rectTransform();
    stick.backGround = base;
    stick.handle = knob;
    // The images have to be assigned before this call, as it hides the base, puts the knob under
    // it and takes both out of the UI hit test.
    stick.OnInit();
  }
  // Each event gets a frame of its own. Were the press and the drag injected together, the frame
  // in which the touch starts with a zero direction could not be checked.
  void Press(glm::vec2 at) {
    input().InjectPointerDown(at);
    Frames();
  }
  void DragTo(glm::vec2 at) {
    input().InjectPointerMove(at);
    Frames();
  }
  void Release() {
    input().InjectPointerUp();
    Frames();
  }
  bool BaseShown() const { return base->gameObject().activeSelf(); }

  // This initializer runs after the PlayerTestScene base is built and before the constructor body,
  // so the body can already use stick.
  JoystickSystem& stick = AddSystem<JoystickSystem>("JoystickSystem");
  RectTransform* base = nullptr;
  RectTransform* knob = nullptr;
};

TEST(JoystickSystem, InitHidesTheBaseAndKeepsTheJoystickOutOfTheUIHitTest) {
  JoystickScene s;
  EXPECT_FALSE(s.BaseShown());
  EXPECT_EQ(s.knob->transform().parent(), &s.base->transform());
  EXPECT_EQ(s.base->anchorMin(), glm::vec2(0.0f));
  EXPECT_EQ(s.base->anchorMax(), glm::vec2(0.0f));
  // An anchor at the middle of the parent makes the knob's anchoredPosition an offset from the
  // base centre, which the drag cases below rely on.
  EXPECT_EQ(s.knob->anchorMin(), glm::vec2(0.5f));
  EXPECT_FALSE(s.base->gameObject().GetComponent<Image>()->raycastTarget);
  EXPECT_FALSE(s.knob->gameObject().GetComponent<Image>()->raycastTarget);

  // So the base under the finger is never "UI" for the next touch there.
  s.Press(kTouch);
  s.Release();
  s.Press(kTouch);
  EXPECT_TRUE(s.stick.touched);
}

struct DragCase {
  const char* name;
  glm::vec2 offset;     // from the touch point, screen pixels
  glm::vec3 joystick;   // expected world direction
  glm::vec2 knob;       // expected knob position, canvas units from the base centre
};

// The dead zone has a radius of 25 pixels with the edge counted as outside: {15, 15} is 21.2 long
// and gives nothing, {25, 0} steers. Beyond it the length of the drag no longer matters. {-600,
// -800} is 1000 long, so the direction is {-0.6, -0.8} and the knob sits at 75 times that, {-45,
// -60}.
TEST(JoystickSystem, DirectionAndKnobOutsideTheDeadZoneOnly) {
  const DragCase cases[] = {
      {"still", {0, 0}, {0, 0, 0}, {0, 0}},
      {"inside the dead zone", {15, 15}, {0, 0, 0}, {0, 0}},
      {"just inside", {24.9f, 0}, {0, 0, 0}, {0, 0}},
      {"on the edge", {25, 0}, {1, 0, 0}, {75, 0}},
      {"up the screen is forward", {0, 30}, {0, 0, 1}, {0, 75}},
      {"far down-left: unit length, knob at full offset", {-600, -800}, {-0.6f, 0, -0.8f}, {-45, -60}},
  };
  for (const DragCase& c : cases) {
    JoystickScene s;
    s.Press(kTouch);
    EXPECT_THAT(s.game.Joystick, VecNear({0, 0, 0})) << c.name << ": the touch frame writes a zero direction";
    s.DragTo(kTouch + c.offset);
    EXPECT_THAT(s.game.Joystick, VecNear(c.joystick)) << c.name;
    EXPECT_THAT(s.knob->anchoredPosition(), VecNear(c.knob, 1e-3f)) << c.name;
    EXPECT_TRUE(s.BaseShown()) << c.name << ": the base shows while the touch is held";
  }
}

struct YawCase {
  float cameraYAngle;
  bool convertXYToXZ;
  glm::vec2 offset;
  glm::vec3 joystick;
};

// The yaw turns the direction about the Y axis. At 45 degrees, up the screen becomes {sin 45, 0,
// cos 45}; at 90 degrees, right on the screen becomes -Z. Without the mapping, up the screen lies
// on the turning axis itself, so only the sideways part can be turned.
TEST(JoystickSystem, TheCameraYawTurnsTheGroundDirection) {
  const YawCase cases[] = {
      {90, true, {0, 100}, {1, 0, 0}},     // the camera looks along +X: up the screen walks +X
      {-90, true, {0, 100}, {-1, 0, 0}},
      {180, true, {100, 0}, {-1, 0, 0}},
      {45, true, {0, 100}, {std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
      {0, false, {0, 100}, {0, 1, 0}},     // without the mapping the screen's y stays y
      {90, false, {100, 0}, {0, 0, -1}},
  };
  for (const YawCase& c : cases) {
    JoystickScene s;
    // Both settings change after OnInit and must still take effect, so the system may not fix them
    // at init.
    s.stick.cameraYAngle = c.cameraYAngle;
    s.stick.convertXYToXZ = c.convertXYToXZ;
    s.Press(kTouch);
    s.DragTo(kTouch + c.offset);
    EXPECT_THAT(s.game.Joystick, VecNear(c.joystick)) << "yaw " << c.cameraYAngle << (c.convertXYToXZ ? " xz" : " xy");
  }
}

TEST(JoystickSystem, ReleaseStopsSteeringAndHidesTheBase) {
  JoystickScene s;
  s.Press(kTouch);
  s.DragTo(kTouch + glm::vec2(0, 200));
  // Proves that the stick was steering, as the zero expected after the release would otherwise
  // hold even if the drag had done nothing.
  ASSERT_GT(glm::length(s.game.Joystick), 0.5f);

  s.Release();
  EXPECT_FALSE(s.stick.touched);
  EXPECT_THAT(s.game.Joystick, VecNear({0, 0, 0})) << "after release";
  EXPECT_FALSE(s.BaseShown());

  // Moving without a touch steers nothing.
  s.input().InjectPointerMove(kTouch + glm::vec2(400, 0));
  s.Frames(3);
  EXPECT_THAT(s.game.Joystick, VecNear({0, 0, 0})) << "pointer moved while up";
}

TEST(JoystickSystem, ATouchThatStartsOnTheUIDoesNotSteerEvenAfterSlidingOff) {
  JoystickScene s;
  Button& button = s.AddImage("Upgrade", {0, 0}, {300, 200}).gameObject().AddComponent<Button>();
  (void)button;
  // The button is 200 high around this point, so it ends 100 above it: the press 400 higher starts
  // clear of it, and the slide of 600 leaves it far behind.
  const glm::vec2 onButton{540, 960};  // the canvas centre

  s.Press(onButton);
  EXPECT_FALSE(s.stick.touched);
  s.DragTo(onButton + glm::vec2(0, 600));  // well off the button
  s.Frames(2);
  EXPECT_THAT(s.game.Joystick, VecNear({0, 0, 0})) << "slid off the button";
  EXPECT_FALSE(s.BaseShown());
  s.Release();

  // The same touch beside the button steers.
  s.Press(onButton + glm::vec2(0, 400));
  s.DragTo(onButton + glm::vec2(0, 600));
  EXPECT_THAT(s.game.Joystick, VecNear({0, 0, 1})) << "a touch beside the button";
  s.Release();

  // Without the check a touch on the UI steers too.
  s.stick.pointerOverUICheck = false;
  EXPECT_FALSE(s.stick.PointerOverUI());
  s.Press(onButton);
  s.DragTo(onButton + glm::vec2(0, 200));
  EXPECT_THAT(s.game.Joystick, VecNear({0, 0, 1})) << "check switched off";
}

TEST(JoystickSystem, TheControlBlockIgnoresTouchesAndEndsAHeldOne) {
  JoystickScene s;
  s.game.ControlBlock = true;
  s.Press(kTouch);
  s.DragTo(kTouch + glm::vec2(0, 200));
  EXPECT_FALSE(s.stick.touched);
  EXPECT_THAT(s.game.Joystick, VecNear({0, 0, 0})) << "blocked touch";
  EXPECT_FALSE(s.BaseShown());
  s.Release();

  s.game.ControlBlock = false;
  s.Press(kTouch);
  s.DragTo(kTouch + glm::vec2(0, 200));
  ASSERT_TRUE(s.stick.touched);

  // Blocking mid-touch releases the stick; unblocking does not resume the old touch.
  s.game.ControlBlock = true;
  // No pointer event is injected here: the block alone has to end the touch while the finger is
  // still down. Steering again then takes a new press.
  s.Frames();
  EXPECT_FALSE(s.stick.touched);
  EXPECT_THAT(s.game.Joystick, VecNear({0, 0, 0})) << "blocked mid-touch";
  EXPECT_FALSE(s.BaseShown());
  s.game.ControlBlock = false;
  s.DragTo(kTouch + glm::vec2(0, 300));
  EXPECT_THAT(s.game.Joystick, VecNear({0, 0, 0})) << "unblocked, same finger";
}

TEST(JoystickSystem, TheBaseAppearsUnderTheFingerOnAnyScreenSize) {
  struct ScreenCase {
    int width, height;
  };
  // The expected scale is the reference height of 1920 over the screen height: 1, 2 and 1.2. On
  // 720x1600 the finger is at {180, 640} pixels, and the base centre must land on that same pixel.
  for (ScreenCase screen : {ScreenCase{1080, 1920}, ScreenCase{540, 960}, ScreenCase{720, 1600}}) {
    JoystickScene s;
    s.engine.System<Screen>().SetSize(screen.width, screen.height);
    s.Frames();  // the canvas follows the screen
    glm::vec2 finger{screen.width * 0.25f, screen.height * 0.4f};
    s.Press(finger);
    EXPECT_NEAR(1920.0f / screen.height, s.stick.screenScaler, 1e-5f);
    glm::vec3 centre = s.base->transform().position();  // pixels, bottom-left origin
    EXPECT_THAT(glm::vec2(centre), VecNear(finger, 0.01f)) << screen.width << "x" << screen.height;
  }
}

TEST(JoystickSystem, TheScaleComesFromTheUIManagersCanvas) {
  JoystickScene s;
  s.CanvasObject().GetComponent<Canvas>()->referenceResolution = {720, 1280};
  s.CanvasObject().AddComponent<Tarvel::UIManager>();
  s.engine.System<Screen>().SetSize(540, 960);
  // The fixture has already run OnInit once, before the UIManager and the new sizes existed. The
  // second run must work out 1280 / 960 = 1.333 by itself, as no frame runs before the check.
  s.stick.OnInit();
  EXPECT_NEAR(1280.0f / 960.0f, s.stick.screenScaler, 1e-5f);
}

TEST(JoystickSystem, WithoutBaseOrKnobTheDirectionIsStillWritten) {
  PlayerTestScene s;
  JoystickSystem& stick = s.AddSystem<JoystickSystem>("JoystickSystem");
  // backGround and handle stay null here, so init, press and drag must all cope without them.
  stick.OnInit();
  s.input().InjectPointerDown(kTouch);
  s.Frames();
  s.input().InjectPointerMove(kTouch + glm::vec2(-100, 0));
  s.Frames();
  EXPECT_THAT(s.game.Joystick, VecNear({-1, 0, 0})) << "no visuals";
}

}  // namespace
}  // namespace player_test
