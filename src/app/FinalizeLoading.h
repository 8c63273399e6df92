// FinalizeLoading: binds the spawned level to the saved progress when the game state is first
// entered. It clears the signal bus, then runs the finishing steps, each kept in the folder of
// what it restores: GameData's references and lookup maps, a completed first-launch record, the
// prepared character. In the state's order it comes right after LevelSpawner and before every
// system that reads GameData or listens to a signal (declared below and by those systems).
#pragma once

#include "framework/GameSystem.h"

class Material;
class LevelSpawner;

class FinalizeLoading : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<LevelSpawner>;

  Material* UIGrayMat = nullptr;  // the shared grey UI material

  void OnInit() override;

  void Fields(FieldVisitor& f) override;
};
