// GameSystem: the base of every piece of game logic. A system is a component whose nine
// callbacks are driven by the game states it belongs to, never by the engine directly; it
// overrides only the callbacks it needs, and one it does not override is never called (the
// class is registered with RegisterGameSystem, which records that at compile time).
// Its seven shared-data fields are filled by injection before any callback runs. A system that
// must come after others in its state's list declares them (`using ComesAfter = After<...>`,
// see GameSystemOrder.h).
#pragma once

#include "engine/Component.h"
#include "framework/GameSystemOrder.h"
#include "framework/IGameSystem.h"

class PlayerData;
class GameConfig;
class GameData;
class ResourcesConfig;
class PlayerConfig;
class TraderConfig;
class WorkersConfig;

namespace Tarvel {

class GameSystem : public Component, public IGameSystem {
 public:
  // Empty bodies: a callback counts as implemented only where a derived class overrides it.
  void OnCustomTick() override {}
  void OnFixedUpdate() override {}
  void OnGameEnd() override {}
  void OnGameStart() override {}
  void OnInit() override {}
  void OnLateUpdate() override {}
  void OnStateEnter() override {}
  void OnStateExit() override {}
  void OnUpdate() override {}

  // The seven shared fields are reflected so that injection can set them by type.
  void Fields(FieldVisitor& f) override;

  // Asks for the progress to be saved, through GameData (nothing without it).
  void RequestSave() const;

 protected:
  PlayerData* player = nullptr;
  GameConfig* config = nullptr;
  GameData* game = nullptr;
  ResourcesConfig* resources = nullptr;
  PlayerConfig* playerConfig = nullptr;
  TraderConfig* trader = nullptr;
  WorkersConfig* workers = nullptr;
};

}  // namespace Tarvel
