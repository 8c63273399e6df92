// The real game, headless, for the end-to-end tests: the shipped content folder, scene 0 loaded
// as the program loads it, a fresh in-memory preference store, a 540 x 960 screen, a fixed frame
// time, and a finger on the screen driven the way a player (or the autoplay bot) drives it.
// Every event the finger makes is kept in the replay format, so a scripted session can be
// written out and played again by the program itself (--replay).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenKeyboard.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/SaveExtension.h"
#include "player/PlayerComponent.h"
#include "support/EngineFixture.h"

namespace e2e_test {

constexpr float kDt = test_support::kFrameTime;

// Distance on the ground, heights left out.
inline float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

class GameRun {
 public:
  explicit GameRun(uint32_t seed = 0) : engine_(FROSTFIRE_SOURCE_CONTENT_DIR, EngineSettings{.seed = seed}) {
    RegisterGameTypes();
    engine_.System<Screen>().SetSize(540, 960);
    engine_.System<PlayerPrefs>().UseStore(std::make_unique<MemoryPreferenceStore>());
    engine_.LoadSceneNow(0);
    // The first frame runs the start sequence; the second completes the states' frame arrays.
    Frames(2);
  }

  Engine& engine() { return engine_; }
  Tarvel::Bootstrap& bootstrap() {
    Tarvel::Bootstrap* b = Tarvel::Bootstrap::Instance();
    EXPECT_NE(b, nullptr) << "scene 0 declares the Bootstrap";
    return *b;
  }
  GameData& game() { return *bootstrap().GameData(); }
  PlayerData& player() { return *bootstrap().PlayerData(); }
  PlayerComponent& character() {
    PlayerComponent* c = game().Player.get();
    EXPECT_NE(c, nullptr) << "the level spawned a character";
    return *c;
  }
  glm::vec3 CharacterPosition() { return character().transform().position(); }

  void Frames(int count) { engine_.Frames(count); }

  // One frame with the finger held and dragged from the touch point toward `direction` on the
  // ground: with the camera looking along +Z, screen right is world +X and screen up world +Z.
  void Steer(glm::vec3 direction) {
    glm::vec2 flat = glm::normalize(glm::vec2(direction.x, direction.z));
    if (!held_) {
      Inject(RecordedEvent::Kind::Down, kTouchPoint);
      held_ = true;
    } else {
      Inject(RecordedEvent::Kind::Move, kTouchPoint + flat * kDragPixels);
    }
    engine_.Tick(kDt);
  }
  // Lifts the finger, in a frame of its own: a lift and the next touch within one frame would
  // count as a tap and never start the joystick.
  void Release() {
    if (!held_) return;
    Inject(RecordedEvent::Kind::Up, pointer_);
    held_ = false;
    engine_.Tick(kDt);
  }
  // Steers toward `goal` every frame (as a player corrects the course) until `done` or the
  // frame budget runs out; then lets go. Whether `done` holds at the end.
  template <class Done>
  bool WalkTo(glm::vec3 goal, Done done, int maxFrames = 900) {
    for (int i = 0; i < maxFrames && !done(); ++i) Steer(goal - CharacterPosition());
    Release();
    return done();
  }
  // A tap on the button's centre, as a player presses it.
  void Press(const Button& button) {
    Release();
    const glm::vec2 centre = Centre(button.gameObject());
    Inject(RecordedEvent::Kind::Down, centre);
    engine_.Tick(kDt);
    Inject(RecordedEvent::Kind::Up, centre);
    engine_.Tick(kDt);
  }
  // A finger held still on a UI element's centre for `frames` frames, then lifted.
  void Hold(GameObject& element, int frames) {
    Release();
    const glm::vec2 centre = Centre(element);
    Inject(RecordedEvent::Kind::Down, centre);
    Frames(frames);
    Inject(RecordedEvent::Kind::Up, centre);
    engine_.Tick(kDt);
  }
  // Digits typed on the on-screen keyboard, one a frame, as the window's keypad takes them from
  // the hardware keys (recorded so: the program's window replays them into its keypad).
  void Type(const std::string& digits) {
    ScreenKeyboard& keyboard = engine_.System<ScreenKeyboard>();
    for (char digit : digits) {
      const Key key = DigitKey(digit - '0');
      const uint64_t frame = engine_.time().frameCount() + 1;
      recorded_.push_back({.frame = frame, .kind = RecordedEvent::Kind::Key, .key = key, .down = true});
      recorded_.push_back({.frame = frame, .kind = RecordedEvent::Kind::Key, .key = key, .down = false});
      keyboard.Type(std::string(1, digit));
      engine_.Tick(kDt);
    }
  }

  // The session so far in the replay format, after a comment header.
  std::string ReplayText(const std::string& header) const {
    std::string text = header;
    for (const RecordedEvent& e : recorded_) text += FormatRecordedEvent(e) + "\n";
    return text;
  }

  // The saved player record as JSON text ("" when nothing was saved).
  std::string SavedRecord() {
    PlayerPrefs& prefs = engine_.System<PlayerPrefs>();
    if (!prefs.HasKey(Tarvel::PlayerDataInstaller::saveKey)) return "";
    std::string error;
    auto json = Tarvel::SaveExtension::DecodeToJson(prefs.GetString(Tarvel::PlayerDataInstaller::saveKey), &error);
    EXPECT_TRUE(json.has_value()) << error;
    return json ? json->dump(1) : "";
  }

 private:
  // Injects one pointer event into the frame that runs next, and keeps it for ReplayText.
  void Inject(RecordedEvent::Kind kind, glm::vec2 at) {
    // The replay format writes positions to a hundredth of a pixel: the finger goes exactly
    // where the replay will put it, or a long session drifts away from its own recording.
    RecordedEvent written{.frame = 0, .kind = kind, .position = at};
    if (auto read = ParseRecordedEvent(FormatRecordedEvent(written))) at = read->position;
    Input& input = engine_.System<Input>();
    switch (kind) {
      case RecordedEvent::Kind::Down: input.InjectPointerDown(at); break;
      case RecordedEvent::Kind::Move: input.InjectPointerMove(at); break;
      case RecordedEvent::Kind::Up: input.InjectPointerUp(at); break;
      case RecordedEvent::Kind::Key: return;
    }
    pointer_ = at;
    recorded_.push_back({.frame = engine_.time().frameCount() + 1, .kind = kind, .position = at});
  }

  static glm::vec2 Centre(GameObject& element) {
    auto corners = RectTransform::Of(element).GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  }

  // Low on the screen, clear of the counters at the top.
  static constexpr glm::vec2 kTouchPoint{270.0f, 300.0f};
  static constexpr float kDragPixels = 120.0f;  // well outside the joystick's dead zone

  TestEngine engine_;
  bool held_ = false;
  glm::vec2 pointer_{0.0f};
  std::vector<RecordedEvent> recorded_;
};

}  // namespace e2e_test
