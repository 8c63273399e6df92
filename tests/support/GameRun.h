// The real game, headless, for the end-to-end tests: the shipped content folder, scene 0 loaded
// as the program loads it, a fresh in-memory preference store, a 540 x 960 screen, a fixed frame
// time, and a finger on the screen driven the way a player (or the autoplay bot) drives it.
// Every event the finger makes is kept in the replay format, so a scripted session can be
// written out and played again by the program itself (--replay).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/InputRecording.h"
#include "support/EngineFixture.h"

class Button;
class GameObject;
class GameData;
class PlayerData;
class PlayerComponent;
namespace Tarvel {
class Bootstrap;
}  // namespace Tarvel

namespace test_support {

// Distance on the ground, heights left out.
float FlatDistance(glm::vec3 a, glm::vec3 b);

class GameRun {
 public:
  explicit GameRun(uint32_t seed = 0);

  TestEngine& engine() { return engine_; }
  Tarvel::Bootstrap& bootstrap();
  GameData& game();
  PlayerData& player();
  PlayerComponent& character();
  glm::vec3 CharacterPosition();

  void Frames(int count) { engine_.Frames(count); }
  // Frames until `done` holds, for at most `limit` seconds of game time; false if it never did.
  template <class Done>
  bool Until(Done done, double limit = 20.0) {
    return engine_.Until(done, limit);
  }

  // One frame with the finger held and dragged from the touch point toward `direction` on the
  // ground: with the camera looking along +Z, screen right is world +X and screen up world +Z.
  void Steer(glm::vec3 direction);
  // Lifts the finger, in a frame of its own: a lift and the next touch within one frame would
  // count as a tap and never start the joystick.
  void Release();
  // Steers toward `goal` every frame (as a player corrects the course) until `done` or the
  // frame budget runs out; then lets go. Whether `done` holds at the end.
  template <class Done>
  bool WalkTo(glm::vec3 goal, Done done, int maxFrames = 900) {
    for (int i = 0; i < maxFrames && !done(); ++i) Steer(goal - CharacterPosition());
    Release();
    return done();
  }
  // A tap on the button's centre, as a player presses it.
  void Press(const Button& button);
  // A finger held still on a UI element's centre for `frames` frames, then lifted.
  void Hold(GameObject& element, int frames);
  // Digits typed on the on-screen keyboard, one a frame, as the window's keypad takes them from
  // the hardware keys (recorded so: the program's window replays them into its keypad).
  void Type(const std::string& digits);

  // The session so far in the replay format, after a comment header.
  std::string ReplayText(const std::string& header) const;

  // The saved player record as JSON text ("" when nothing was saved).
  std::string SavedRecord();

 private:
  // Injects one pointer event into the frame that runs next, and keeps it for ReplayText.
  void Inject(RecordedEvent::Kind kind, glm::vec2 at);

  TestEngine engine_;
  bool held_ = false;
  glm::vec2 pointer_{0.0f};
  std::vector<RecordedEvent> recorded_;
};

}  // namespace test_support
