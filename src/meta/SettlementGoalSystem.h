// SettlementGoalSystem: the level's goal once the tutorial is over. It writes the goal and its
// progress on its banner (where the tutorial's stood; the tutorial's own screen and arrows stay
// as the tutorial leaves them), points its own world arrow at the next campfire or the house to
// raise, keeps the settlement's tally for the finish panel (seconds played, what was harvested),
// and when the goal is met saves the victory and enters the finish panel's state. A victory
// saved before a quit is entered again at the next start.
#pragma once

#include "data/SettlementConfig.h"
#include "framework/GameSystem.h"

class FinalizeLoading;
class TutorSystem;
class TutorialArrowComponent;
class TutorialScreen;
class SettlementGoalScreen;
class Transform;

class SettlementGoalSystem : public Tarvel::GameSystem {
 public:
  // After the tutorial, which decides whether its own banner shows.
  using ComesAfter = Tarvel::After<FinalizeLoading, TutorSystem>;

  Ref<SettlementGoalScreen> screen;
  Ref<TutorialArrowComponent> arrowPrefab;  // the goal's world arrow, made at OnInit
  Ref<TutorialArrowComponent> arrow;

  void OnInit() override;
  void OnUpdate() override;

  // The campfire or the house whose next level the goal needs first (the lowest level, a
  // campfire before the house at the same level; a campfire not yet openable is passed over);
  // null when nothing can be raised.
  Transform* NextToRaise() const;

  void Fields(FieldVisitor& f) override;

 private:
  void Show(bool shown);
  void Victory();
  SettlementGoal goal_;   // GameConfig's, within the levels the buildings have
  Ref<TutorialScreen> tutorialScreen_;
  bool entered_ = false;  // the finish panel's state has been entered
};
