// GameData: the run-time world shared by every system: references to the scene's key
// components and the lookup maps from a contacted node's transform to the component that owns
// it. Filled while the level finishes loading; never saved.
//
// Every reference is a Ref<T>: workers, dropped items and nodes can die before the scene does,
// and a stale entry must read as empty rather than pass for a live component. The lists and
// maps still drop their entries where the game knows one goes (a dropped item unlists itself).
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "data/Enums.h"
#include "data/TransformMap.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/haptics/HapticKind.h"

class Transform;
class PlayerComponent;
class LevelComponent;
class UpgradesComponent;
class TraderComponent;
class CampfireComponent;
class HouseComponent;
class WorkerComponent;
class StorageComponent;
class ResourceComponent;
class DroppedResourceComponent;
class BedComponent;
class TrashComponent;
class HouseEnviromentComponent;
class OutsideEnviromentComponent;
class CameraPointComponent;
class TutorialArrowComponent;
class TutorialArrow2DComponent;

class GameData : public Object {
 public:
  // Asks for the progress to be saved: set by the Bootstrap that made this record, empty in a
  // scene without one. Game code calls RequestSave() rather than reaching for the Bootstrap.
  std::function<void()> saveRequester;
  void RequestSave() const {
    if (saveRequester) saveRequester();
  }

  Ref<PlayerComponent> Player;
  glm::vec3 Joystick{0.0f};  // the steering direction in world space; zero when not steering
  bool ControlBlock = false;  // when true the joystick ignores touches
  Ref<LevelComponent> level;
  std::vector<Ref<UpgradesComponent>> upgradeHouses;
  std::vector<Ref<TraderComponent>> traderHouse;
  std::chrono::system_clock::time_point LevelTime{};  // kept for the record's shape; unused
  bool IsVictory = false;
  bool GameOver = false;
  std::vector<Ref<CampfireComponent>> campFires;  // ascending by configured number
  Ref<HouseComponent> house;
  std::vector<Ref<WorkerComponent>> workers;
  Ref<StorageComponent> storage;
  TransformMap<CampfireComponent> dictTransCampfire;     // the campfire's own node
  TransformMap<CampfireComponent> dictColliderCampfire;  // its warm-area collider node
  TransformMap<ResourceComponent> dictTransRes;
  TransformMap<DroppedResourceComponent> dictTransDropped;  // items lying or flying in the world
  std::map<ResourceType, Ref<DroppedResourceComponent>> dictTypeDropped;  // template per type
  TransformMap<BedComponent> dictTransBed;
  TransformMap<TrashComponent> dictTransTrash;
  TransformMap<HouseEnviromentComponent> dictTransEnviroment;
  TransformMap<WorkerComponent> dictTransWorker;
  TransformMap<OutsideEnviromentComponent> dictTransOutsideEnv;
  TransformMap<TraderComponent> dictTransTrader;
  TransformMap<UpgradesComponent> dictTransUpgrader;
  Ref<CameraPointComponent> cam;
  bool traderOpened = false;
  bool upgradesOpened = false;
  Ref<TutorialArrowComponent> TutorialArrow;
  Ref<TutorialArrow2DComponent> TutorialArrow2D;

  // A named haptic pulse through the haptics system's instance (settings/HapticSetupSystem.h);
  // nothing while the scene has none. Static: it reads no field of the record.
  static void Vibro(const std::string& Name, HapticKind type, float cd);

  // Only the plain values are reflected (for the debug dump): the references and maps are
  // rebuilt at every scene load and name classes this header only declares.
  void Fields(FieldVisitor& f) override {
    Object::Fields(f);
    f("Joystick", Joystick);
    f("ControlBlock", ControlBlock);
    f("IsVictory", IsVictory);
    f("GameOver", GameOver);
    f("traderOpened", traderOpened);
    f("upgradesOpened", upgradesOpened);
  }
};
