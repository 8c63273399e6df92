// HouseRoomComponent: one room of the house: its volume (used only while authoring), what the
// layout pass found inside it, and its reaction to house levels: walls, melting ice, opening,
// and the refresh of its trash, beds and furnishings.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/RoomData.h"
#include "engine/Component.h"
#include "engine/Transform.h"

class BedComponent;
class BoxCollider;
class HouseDirtComponent;
class HouseEnviromentComponent;
class HouseIceComponent;
class HouseWallComponent;
class RoomConfig;
class TrashComponent;
struct HouseData;

class HouseRoomComponent : public Component {
 public:
  int32_t number = 0;     // its position in the house's rooms and in HouseData.rooms
  bool opened = false;    // the house has reached the room's level
  bool cleared = false;   // its last trash heap is gone
  RoomConfig* config = nullptr;
  // NOTE: not reflected: the finishing sequence points it at the saved house record.
  std::shared_ptr<HouseData> house;
  std::shared_ptr<RoomData> room = std::make_shared<RoomData>();
  std::vector<Ref<BoxCollider>> colliders;  // the room's volume, off after the layout pass
  std::vector<Ref<HouseWallComponent>> walls;
  std::vector<Ref<HouseIceComponent>> ices;
  std::vector<Ref<BedComponent>> beds;
  std::vector<Ref<HouseEnviromentComponent>> enviroments;
  std::vector<Ref<TrashComponent>> trash;
  std::vector<Ref<HouseDirtComponent>> dirts;
  Ref<Transform> enviromentsFolder;
  Ref<Transform> iceFolder;

  // The room's share of the layout pass: takes what lies inside its volume.
  void Calculate(const std::vector<HouseWallComponent*>& allWalls, const std::vector<HouseIceComponent*>& allIces,
                 const std::vector<BedComponent*>& allBeds,
                 const std::vector<HouseEnviromentComponent*>& allEnviroments,
                 const std::vector<TrashComponent*>& allTrash, const std::vector<HouseDirtComponent*>& allDirts);
  // The reaction to the current house level; `test` is the authoring preview.
  void Upgrade(bool test);
  void PreStart();
  // Offers or withdraws its beds and furnishings.
  void BedsEnv();
  // Recomputes `cleared` from the saved hit points of its heaps.
  void ClearCheck();

  int32_t Level() const;      // the house's level, 0 without a record
  int32_t LevelNeed() const;  // the house level the room opens at

  void Fields(FieldVisitor& f) override;
};
