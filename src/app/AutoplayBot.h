// AutoplayBot: plays the game as a player who reads the screen, through the tutorial and on
// to the settlement's goal, the win panel's button and the next settlement. Before each frame it reads its
// view (BotView: the tutorial's step, the world and screen arrows, the open panels, what the
// buildings ask), decides on a goal, and acts only through pointer events: a drag as the
// joystick, a release to stand and work, a tap on the button the screen arrow points at. It never
// writes game state.
#pragma once

#include <limits>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/BotTuning.h"
#include "app/BotView.h"

class Button;
class Engine;
class Transform;

class AutoplayBot {
 public:
  // The errand it is on, besides following the arrow. A sale can be under way while a bag for a
  // building is still to be filled: then both go on, each where it left off.
  enum class Errand { none, gathering, selling, gatheringAndSelling };
  // What the finger does: up, dragging as the joystick, or down on a button for one frame.
  enum class Finger { up, steering, tapping };

  // Where to go this frame and what to do there.
  struct Goal {
    glm::vec3 at{0.0f};
    bool arrived = false;     // stand still here: harvest, pay, clean, open a panel
    bool valid = false;
    Button* press = nullptr;  // once arrived: the button to tap there
  };

  explicit AutoplayBot(BotTuning tuning = {}) : tuning_(tuning) {}

  // Called before each engine tick; queues this frame's pointer events.
  void BeforeFrame(Engine& engine);
  // This frame's pointer events for what `view` shows (BeforeFrame after reading the view,
  // unless a tap's finger is still to be lifted).
  void Act(Engine& engine, const BotView& view);
  // The goal for what `view` shows; moves the errand on.
  Goal Decide(const BotView& view);
  // True once the tutorial has reached its end.
  bool finished() const { return finished_; }
  // True once the first settlement is won and the second campfire of the next one burns: the
  // end of a bot's run.
  bool playedThrough() const { return playedThrough_; }
  Errand errand() const { return errand_; }
  Finger finger() const { return finger_; }

 private:
  Goal NodeGoal(const BotView& view, ResourceType type) const;
  // What a building's next level still needs, when the bag lacks it: the nearest node to harvest.
  Goal SupplyGoal(const BotView& view, const BotView::Bill& bill);
  // Money: a bag of wood, sold whole at the trader.
  Goal MoneyGoal(const BotView& view);
  Goal FireGoal(const BotView& view, size_t fire);
  // One furnishing of the first room bought at its cheapest grade, once, on the way to the
  // second house level: a player furnishes the room the worker sleeps in.
  Goal FurnishingGoal(const BotView& view);
  Goal TargetGoal(const BotView& view, const BotView::Target& target);
  // Inside the house a target is reached through its door.
  glm::vec3 Waypoint(const BotView& view, glm::vec3 goal) const;
  // The next corner of the way to `goal` round fences and walls, as a player who sees them
  // walks (read from the navigation mesh); the goal itself when there is no way on the mesh.
  glm::vec3 NextCorner(Engine& engine, glm::vec3 me, glm::vec3 goal) const;
  // Walks toward `goal`, round what is in the way.
  void Walk(Engine& engine, const BotView& view, const Goal& goal);
  void Steer(Engine& engine, glm::vec3 direction);
  void Release(Engine& engine);
  bool Tap(Engine& engine, Transform& button);

  bool gathering() const { return errand_ == Errand::gathering || errand_ == Errand::gatheringAndSelling; }
  bool selling() const { return errand_ == Errand::selling || errand_ == Errand::gatheringAndSelling; }
  void SetErrand(bool gathering, bool selling);
  // A new level started its clock from 0: the moments kept from the last one lie ahead of it.
  void ForgetMoments();

  BotTuning tuning_;
  Errand errand_ = Errand::none;
  Finger finger_ = Finger::up;
  bool finished_ = false;
  bool playedThrough_ = false;
  glm::vec2 tapAt_{0.0f};
  float lastTap_ = -std::numeric_limits<float>::infinity();
  float now_ = 0.0f;
  // Stuck detection: the distance to the goal when last checked while walking.
  float checkGap_ = 0.0f;
  float checkTime_ = 0.0f;
  float detourUntil_ = 0.0f;
  int detourSide_ = 1;
  int detours_ = 0;                 // detours in a row without coming closer
  std::optional<float> nearSince_;  // since when it has stood at the goal without arriving
  float retreatUntil_ = 0;
};
