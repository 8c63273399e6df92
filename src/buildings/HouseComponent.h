// HouseComponent: the house. Locked at level 0 until its campfire reaches `campfireLevel`, it
// then opens at level 1; levels 2 to 4 are paid in its feeding zone (HouseUpgradeSystem). Each
// level shows its floor and wall look and opens the rooms that need it. Its own contact volume
// is a warm zone. `Calculate` is the authoring layout pass that fills the rooms and the record.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/HouseData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class BedComponent;
class CampfireComponent;
class GameData;
class HouseConfig;
class HouseDecorComponent;
class HouseDirtComponent;
class HouseEnviromentComponent;
class HouseIceComponent;
class HouseRoomComponent;
class HouseWallComponent;
class TrashComponent;
class TriggerListenerComponent;
struct CampFireLevel;

class HouseComponent : public Component {
 public:
  static constexpr int32_t kTopLevel = 4;

  Ref<CampfireComponent> campfire;  // the house opens when it reaches campfireLevel
  Ref<GameData> game;               // set by BindHouse; carries the save request
  int32_t campfireLevel = 2;
  HouseConfig* config = nullptr;
  Ref<TriggerListenerComponent> toucher;  // the feeding zone
  std::vector<Ref<HouseRoomComponent>> rooms;
  std::shared_ptr<HouseData> house = std::make_shared<HouseData>();
  std::vector<Ref<HouseWallComponent>> allWalls;
  std::vector<Ref<HouseIceComponent>> allIces;
  std::vector<Ref<BedComponent>> beds;
  std::vector<Ref<HouseEnviromentComponent>> enviroments;
  std::vector<Ref<GameObject>> floors;  // one per house level
  std::vector<Ref<TrashComponent>> trash;
  std::vector<Ref<HouseDirtComponent>> dirts;
  std::vector<Ref<HouseDecorComponent>> decor;
  bool upgrading = false;  // 3 s after a level change
  int32_t testLevel = 1;

  void Start() override;
  // The campfire's level-up callback, and a check at load: opens a closed house whose campfire
  // stands at or above the designated level.
  void FirstUpgrade();
  // Shows house.level; `preset` when restoring (no analytics), `test` for the preview.
  void Upgrade(bool preset, bool test);
  // Once at load, after the records are bound: trash state and furnishings of every room.
  void PreStart();
  // The authoring layout pass.
  void Calculate();
  // Authoring preview of testLevel (0 to 4).
  void TestFrom0To4();
  void ShowIce();
  void HideIce();
  void ShowTrash();
  void HideTrash();
  void ShowEnviroments();
  void HideEnviroments();

  // The price of the next level (row level - 1), or null outside levels 1 to 3 or past the table.
  const CampFireLevel* NextPrice() const;

  void Fields(FieldVisitor& f) override;

 private:
  void SetIce(bool active);
  void SetTrash(bool active);
  void SetEnviroments(bool active);
};
