// HouseEnviromentComponent: a furnishing of a room (window, chair, table, wardrobe, bedside,
// recreation). Once the room is clean it can be bought in one of three grades, in the room's
// unlock order: those numbered 1 first, each purchase opening the next number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class BoxCollider;
class HouseConfig;
class HouseDecorComponent;
class HouseRoomComponent;
struct RoomData;

class HouseEnviromentComponent : public Component {
 public:
  int32_t enviromentNumber = 1;  // place in the room's unlock order, from 1
  std::string Name;              // the purchase panel's title
  EnviromentType type = EnviromentType::window;
  Ref<GameObject> toucher;                  // the purchase marker
  std::vector<Ref<BoxCollider>> collider;   // on its own object: on while it can be bought
  std::vector<Ref<GameObject>> models;      // entry g for grade g; entry 0 before purchase
  EnviromentLevelType upgrade = EnviromentLevelType::None;
  std::vector<Ref<HouseDecorComponent>> decors;
  std::vector<std::string> icons;           // three pictures for the purchase panel
  Ref<HouseRoomComponent> room;
  int32_t number = 0;                       // index within the room's list of its type

  void Awake() override;
  // Layout pass: joins `owner` and takes the next entry of the room's list of its type.
  HouseEnviromentComponent& Spawn(HouseRoomComponent& owner);
  // Refreshes it from its room's record.
  void PreStart();
  bool Offered() const;
  void SetOffered(bool offered);
  // The grade saved for it (None when its record is missing).
  EnviromentLevelType SavedUpgrade() const;
  // The price of buying it in `grade`: its entry of the room's costs of its type times the
  // grade's factor in `house`; nothing when its room, the room's config or its entry is missing.
  std::optional<float> Price(EnviromentLevelType grade, const HouseConfig& house) const;

  // The room record's list for `type` (bedside furnishings live in `pedestals`).
  static std::vector<EnviromentLevelType>& ListOf(RoomData& room, EnviromentType type);
  static const std::vector<float>* CostsOf(const class RoomConfig& config, EnviromentType type);

  void Fields(FieldVisitor& f) override;
};
