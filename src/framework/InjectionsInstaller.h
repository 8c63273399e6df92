// InjectionsInstaller (order 100): hands the shared objects to the game systems by field type.
// It subscribes to the Bootstrap's GamePreStartEvent, so injection runs after every installer,
// when the list of objects is complete. Each reflected reference field of each system (the
// seven GameSystem fields, a screen field, any other field of a fitting type, whatever its name)
// is set to every injected object its type accepts, in order: the last accepting object wins.
#pragma once

#include <vector>

#include "framework/GameSystem.h"
#include "framework/Installer.h"

namespace Tarvel {

class InjectionsInstaller : public Installer {
 public:
  std::vector<Object*> additionalInjections;  // configuration assets, injected after the rest

  int32_t Order() const override { return 100; }
  void Process() override;

  // Injects the Bootstrap's items and additionalInjections into every system of the Bootstrap.
  void Inject();
  static void Inject(const std::vector<GameSystem*>& systems, const std::vector<Object*>& injections);
  static void Process(const std::vector<GameSystem*>& systems, const std::vector<Object*>& injections);

  void Fields(FieldVisitor& f) override;
};

}  // namespace Tarvel
