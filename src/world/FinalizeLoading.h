// FinalizeLoading: binds the spawned level to the saved progress when the game state is first
// entered. It clears the signal bus, fills GameData's references and lookup maps, completes a
// first-launch player record and prepares the character. In the state's order it comes right
// after LevelSpawner and before every system that reads GameData or listens to a signal.
#pragma once

#include "framework/GameSystem.h"

class Material;
class LevelSpawner;

class FinalizeLoading : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<LevelSpawner>;
  Material* UIGrayMat = nullptr;  // the shared grey UI material

  void OnInit() override;

  // Steps of OnInit, in the order it runs them.
  void GrayMaterials();
  void CampFires();
  void FirstLaunch();
  void PlayerSet();

  void Fields(FieldVisitor& f) override;

 private:
  void Level();
  void DroppedTemplates();
};
