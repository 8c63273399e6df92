// BedComponent: a bed in a room of the house. It can be bought once the room is clean (the
// second bed of a room only after the first), in one of three grades; a bought bed shows its
// grade's model and asks for its workers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

class BoxCollider;
class HouseConfig;
class HouseRoomComponent;

class BedComponent : public Component {
 public:
  std::vector<Ref<Transform>> workersSpawnPoints;  // where its first and second worker rest
  Ref<GameObject> toucher;                         // the purchase marker
  std::vector<Ref<BoxCollider>> collider;          // on its own object: on while it can be bought
  std::vector<Ref<GameObject>> models;             // entry g - 1 for grade g
  EnviromentLevelType upgrade = EnviromentLevelType::None;
  std::vector<std::string> icons;                  // three pictures for the purchase panel
  Ref<HouseRoomComponent> room;
  int32_t number = 0;                              // among its room's beds, from 0

  void Awake() override;
  // Refreshes the bed from its room's record.
  void PreStart();
  // Whether it can be bought now.
  bool Offered() const;
  // Marker and colliders on or off.
  void SetOffered(bool offered);
  // The price of buying it in `grade`: its entry of the room's bedsCosts times the grade's factor
  // in `house`; nothing when its room, the room's config or its entry is missing.
  std::optional<float> Price(EnviromentLevelType grade, const HouseConfig& house) const;

  void Fields(FieldVisitor& f) override;
};
