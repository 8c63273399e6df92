/*
 * Plays the game from a test by turning each scripted action into input events followed by engine
 * ticks. Finger actions pass through Inject, which feeds the engine's input and appends the same
 * event to the recording, while typed digits go straight to the screen keyboard and are recorded
 * as key events. The held flag and the last pointer position carry a drag from one call to the
 * next, so taps and holds first end any drag in progress. ReplayText then writes out the collected
 * events in the order they happened.
 */
#include "support/GameRun.h"

#include <memory>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenKeyboard.h"
#include "framework/Bootstrap.h"
#include "app/GameTypes.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/SaveExtension.h"
#include "player/PlayerComponent.h"

namespace test_support {
namespace {

// Low on the screen, clear of the counters at the top.
constexpr glm::vec2 kTouchPoint{270.0f, 300.0f};
constexpr float kDragPixels = 120.0f;  // well outside the joystick's dead zone

EngineSettings Seeded(uint32_t seed) {
  EngineSettings settings;
  settings.seed = seed;
  return settings;
}

RecordedEvent PointerEvent(uint64_t frame, RecordedEvent::Kind kind, glm::vec2 at) {
  RecordedEvent e;
  e.frame = frame;
  e.kind = kind;
  e.position = at;
  return e;
}
RecordedEvent KeyEvent(uint64_t frame, Key key, bool down) {
  RecordedEvent e;
  e.frame = frame;
  e.kind = RecordedEvent::Kind::Key;
  e.key = key;
  e.down = down;
  return e;
}

// Corners 0 and 2 are diagonal opposites, so their average is the middle: (100, 200) and (300,
// 260) give (200, 230).
glm::vec2 Centre(GameObject& element) {
  auto corners = RectTransform::Of(element).GetWorldCorners();
  return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

}  // namespace

float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// Types, screen size and the in-memory store are set before scene 0 loads, so its start code
// already runs with them.
GameRun::GameRun(uint32_t seed) : engine_(FROSTFIRE_SOURCE_CONTENT_DIR, Seeded(seed)) {
  RegisterGameTypes();
  engine_.System<Screen>().SetSize(540, 960);
  engine_.System<PlayerPrefs>().UseStore(std::make_unique<MemoryPreferenceStore>());
  engine_.LoadSceneNow(0);
  // The first frame runs the start sequence; the second completes the states' frame arrays.
  Frames(2);
}

Tarvel::Bootstrap& GameRun::bootstrap() {
  Tarvel::Bootstrap* b = Tarvel::Bootstrap::Instance();
  EXPECT_NE(b, nullptr) << "scene 0 declares the Bootstrap";
  return *b;
}
GameData& GameRun::game() { return *bootstrap().GameData(); }
PlayerData& GameRun::player() { return *bootstrap().PlayerData(); }
PlayerComponent& GameRun::character() {
  PlayerComponent* c = game().Player.get();
  EXPECT_NE(c, nullptr) << "the level spawned a character";
  return *c;
}
glm::vec3 GameRun::CharacterPosition() { return character().transform().position(); }

// The first call only puts the finger down; the direction counts from the second call on. Each
// drag is measured from kTouchPoint, not from the last position, so its length stays 120 pixels:
// (3, 0, 4) becomes (0.6, 0.8) and moves the finger to (342, 396). The direction needs a non-zero
// ground part, since normalizing divides by its length.
void GameRun::Steer(glm::vec3 direction) {
  glm::vec2 flat = glm::normalize(glm::vec2(direction.x, direction.z));
  if (!held_) {
    Inject(RecordedEvent::Kind::Down, kTouchPoint);
    held_ = true;
  } else {
    Inject(RecordedEvent::Kind::Move, kTouchPoint + flat * kDragPixels);
  }
  engine_.Tick(kFrameTime);
}

void GameRun::Release() {
  if (!held_) return;
  // Lifting at the last injected position adds no movement to the drag.
  Inject(RecordedEvent::Kind::Up, pointer_);
  held_ = false;
  engine_.Tick(kFrameTime);
}

void GameRun::Press(const Button& button) {
  Release();
  // Measured after Release, whose tick may still move the layout.
  const glm::vec2 centre = Centre(button.gameObject());
  Inject(RecordedEvent::Kind::Down, centre);
  engine_.Tick(kFrameTime);
  Inject(RecordedEvent::Kind::Up, centre);
  engine_.Tick(kFrameTime);
}

void GameRun::Hold(GameObject& element, int frames) {
  Release();
  const glm::vec2 centre = Centre(element);
  Inject(RecordedEvent::Kind::Down, centre);
  // The first of these frames takes in the touch; the lift below adds one more.
  Frames(frames);
  Inject(RecordedEvent::Kind::Up, centre);
  engine_.Tick(kFrameTime);
}

void GameRun::Type(const std::string& digits) {
  ScreenKeyboard& keyboard = engine_.System<ScreenKeyboard>();
  for (char digit : digits) {
    // Expects '0' to '9' only: '7' gives 7.
    const Key key = DigitKey(digit - '0');
    const uint64_t frame = engine_.time().frameCount() + 1;
    recorded_.push_back(KeyEvent(frame, key, true));
    recorded_.push_back(KeyEvent(frame, key, false));
    keyboard.Type(std::string(1, digit));
    engine_.Tick(kFrameTime);
  }
}

std::string GameRun::ReplayText(const std::string& header) const {
  // The header is copied as is, so it must bring its own line break.
  std::string text = header;
  for (const RecordedEvent& e : recorded_) text += FormatRecordedEvent(e) + "\n";
  return text;
}

std::string GameRun::SavedRecord() {
  PlayerPrefs& prefs = engine_.System<PlayerPrefs>();
  if (!prefs.HasKey(Tarvel::PlayerDataInstaller::saveKey)) return "";
  std::string error;
  auto json = Tarvel::SaveExtension::DecodeToJson(prefs.GetString(Tarvel::PlayerDataInstaller::saveKey), &error);
  EXPECT_TRUE(json.has_value()) << error;
  // A record that cannot be decoded fails the test and also returns "".
  return json ? json->dump(1) : "";
}

void GameRun::Inject(RecordedEvent::Kind kind, glm::vec2 at) {
  // The replay format writes positions to a hundredth of a pixel: the finger goes exactly
  // where the replay will put it, or a long session drifts away from its own recording.
  if (auto read = ParseRecordedEvent(FormatRecordedEvent(PointerEvent(0, kind, at)))) at = read->position;
  Input& input = engine_.System<Input>();
  switch (kind) {
    case RecordedEvent::Kind::Down: input.InjectPointerDown(at); break;
    case RecordedEvent::Kind::Move: input.InjectPointerMove(at); break;
    case RecordedEvent::Kind::Up: input.InjectPointerUp(at); break;
    // Leaves before the lines below, so a key neither moves the pointer nor gets recorded here.
    case RecordedEvent::Kind::Key: return;
  }
  pointer_ = at;
  // The event is taken in by the next tick, hence the + 1: with the count at 41 it is stamped 42.
  recorded_.push_back(PointerEvent(engine_.time().frameCount() + 1, kind, at));
}

}  // namespace test_support
