// Installer: the scene component form of a start-up step. The Bootstrap runs every active
// installer once, in ascending Order (equal orders keep the scene's order), during its start
// sequence. The game's installers: GameStateInstaller 1, PlayerDataInstaller 2,
// InjectionsInstaller 100, CameraInstaller 1000.
//
// A step that cannot do its job (bad scene data) reports it through
// Bootstrap::ReportSetupError; the start sequence then stops after that step and the game does
// not start.
#pragma once

#include "engine/Component.h"
#include "framework/IInstaller.h"

namespace Tarvel {

class Installer : public Component, public IInstaller {
 public:
  int32_t Order() const override = 0;
  void Process() override = 0;
};

}  // namespace Tarvel
