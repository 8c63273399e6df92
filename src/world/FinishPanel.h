// FinishPanel: the end-of-level panel. Shows the win or the fail panel and restarts the game
// from either button. Scene objects it uses, by name: "RatryButton", "NextButton", "WinPanel",
// "FailPanel", and the win panel's text "WinSummary"; a panel's animation is its Animator's
// state "Show". A win raises Level and clears the won settlement from the record (in memory:
// the restart's save stores both at once, so a quit before it leaves the saved victory).
#pragma once

#include "framework/GameSystem.h"

class FinishPanel : public Tarvel::GameSystem {
 public:
  static constexpr const char* kShowState = "Show";

  void OnInit() override;
  // Ends the game, saves and reloads the first scene.
  void Restart();
};
