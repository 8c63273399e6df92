// AutoplayBot: plays the game as a player who reads the screen. Before each frame it looks at the
// tutorial's step, the world and screen arrows and the open panels (through GameData and the
// scene), and acts only through pointer events: a drag as the joystick, a release to stand and
// work, a tap on the button the screen arrow points at. It never writes game state.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Button;
struct CampFireLevel;
class Engine;
class GameData;
class Transform;
namespace Tarvel {
class Bootstrap;
}

class AutoplayBot {
 public:
  // Called before each engine tick; queues this frame's pointer events.
  void BeforeFrame(Engine& engine);
  // True once the tutorial has reached its end.
  bool finished() const { return finished_; }

 private:
  struct Goal {
    glm::vec3 at{0.0f};
    bool arrived = false;   // stand still here: harvest, pay, clean, open a panel
    bool valid = false;
    Button* press = nullptr;  // once arrived: the button to tap there
  };

  Goal ChooseGoal(Engine& engine, Tarvel::Bootstrap& boot);
  Goal TargetGoal(Engine& engine, Tarvel::Bootstrap& boot, Transform& target);
  Goal NodeGoal(Engine& engine, Tarvel::Bootstrap& boot, int type);
  // What a building's next level still needs, when the bag lacks it: the nearest node to harvest.
  Goal SupplyGoal(Engine& engine, Tarvel::Bootstrap& boot, const CampFireLevel& price, float paidWood, float paidStone,
                  float paidMoney);
  // Money: a bag of wood, sold whole at the trader.
  Goal MoneyGoal(Engine& engine, Tarvel::Bootstrap& boot);
  Goal FireGoal(Engine& engine, Tarvel::Bootstrap& boot, size_t fire);
  // One furnishing of the first room bought at its cheapest grade, once, on the way to the
  // second house level: a player furnishes the room the worker sleeps in.
  Goal FurnishingGoal(Engine& engine, Tarvel::Bootstrap& boot);
  // Inside the house a target is reached through its door.
  glm::vec3 Waypoint(Tarvel::Bootstrap& boot, glm::vec3 goal) const;
  // The next corner of the way to `goal` round fences and walls, as a player who sees them
  // walks (read from the navigation mesh); the goal itself when there is no way on the mesh.
  static glm::vec3 NextCorner(Engine& engine, glm::vec3 me, glm::vec3 goal);
  void Steer(Engine& engine, glm::vec3 direction);
  void Release(Engine& engine);
  bool Tap(Engine& engine, Transform& button);
  // The close button of a panel that is open, or null.
  Button* OpenPanelExit(Engine& engine, GameData& game);

  bool held_ = false;
  bool finished_ = false;
  int tapPhase_ = 0;  // 1: the finger is down on tapAt_; lifted next frame
  glm::vec2 tapAt_{0.0f};
  float lastTap_ = -10.0f;
  float now_ = 0.0f;
  // Stuck detection: the distance to the goal when last checked while walking.
  float checkGap_ = 0.0f;
  float checkTime_ = 0.0f;
  float detourUntil_ = 0.0f;
  int detourSide_ = 1;
  int detours_ = 0;  // detours in a row without coming closer
  float nearSince_ = -1;     // since when the character has stood at the goal without arriving
  float retreatUntil_ = 0;
  bool selling_ = false;    // carrying a bag to the trader
  bool gathering_ = false;  // filling the bag for a building before going to pay
};
