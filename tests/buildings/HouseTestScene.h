// Shared by the house tests: a small house built in code as the house template is made (a
// warm volume on the root, the feeding zone, a floor per level, rooms with their volumes, and
// walls, ice, beds, furnishings, heaps and decals placed inside them), laid out by the house's
// own layout pass and bound like the finishing step binds it. Builds on the campfire scene
// (records, engine, item templates, the player, the system driver).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CampFireTestScene.h"
#include "buildings/BedComponent.h"
#include "buildings/BindHouse.h"
#include "buildings/CleanerComponent.h"
#include "buildings/HouseComponent.h"
#include "buildings/HouseDirtComponent.h"
#include "buildings/HouseEnviromentComponent.h"
#include "buildings/HouseIceComponent.h"
#include "buildings/HouseRoomComponent.h"
#include "buildings/HouseWallComponent.h"
#include "buildings/TrashComponent.h"
#include "data/HouseConfig.h"
#include "data/RoomConfig.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/RecordingAnalytics.h"

namespace buildings_test {

class HouseScene : public CampFireScene {
 protected:
  HouseConfig houseConfig;
  std::vector<std::unique_ptr<RoomConfig>> roomConfigs;
  HouseComponent* house = nullptr;
  RecordingAnalytics* analytics = nullptr;

  void SetUp() override {
    CampFireScene::SetUp();
    analytics = &engine.System<Analytics>().Use(std::make_unique<RecordingAnalytics>());
    houseConfig.levels = {Row(0, 3, 2, 1), Row(0, 4, 3, 2), Row(0, 5, 4, 3)};
    GameObject& root = engine.scene().CreateObject("House");
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.center = {0, 1, 0};
    volume.size = {20, 2, 10};
    house = &root.AddComponent<HouseComponent>();
    house->config = &houseConfig;
    GameObject& door = Child(root, "Door", {0, 0, -7});
    auto& zone = door.AddComponent<BoxCollider>();
    zone.isTrigger = true;
    zone.size = {2, 2, 2};
    house->toucher = &door.AddComponent<TriggerListenerComponent>();
    for (int i = 0; i < 4; ++i) house->floors.emplace_back(&Child(root, "Floor_" + std::to_string(i + 1), {}));
  }

  GameObject& Child(GameObject& parent, const std::string& name, glm::vec3 local) {
    GameObject& g = engine.scene().CreateObject(name, &parent.transform());
    g.transform().SetLocalPosition(local);
    return g;
  }

  // A room opening at `need`, whose volume is the box `size` around `center`.
  HouseRoomComponent& Room(int need, glm::vec3 center, glm::vec3 size, std::vector<float> trashHealth = {}) {
    auto config = std::make_unique<RoomConfig>();
    config->houseLevelNeed = need;
    config->trashHealth = std::move(trashHealth);
    config->bedsCosts = {10, 15, 20};
    config->tablesCosts = {10, 10};
    config->chairsCosts = {4, 4, 4};
    config->windowsCosts = {6};
    roomConfigs.push_back(std::move(config));
    const int number = static_cast<int>(roomConfigs.size()) - 1;
    GameObject& g = Child(house->gameObject(), "Room_" + std::to_string(number + 1), {});
    auto& box = g.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = center;
    box.size = size;
    auto& room = g.AddComponent<HouseRoomComponent>();
    room.number = number;
    room.config = roomConfigs.back().get();
    room.enviromentsFolder = &Child(g, "Furniture", {}).transform();
    room.iceFolder = &Child(g, "Ice", {}).transform();
    return room;
  }

  // A wall with four closed looks (and four doorways when `door`) and its blocking collider.
  HouseWallComponent& Wall(glm::vec3 at, bool door) {
    GameObject& g = Child(house->gameObject(), door ? "Door" : "Wall", at);
    auto& wall = g.AddComponent<HouseWallComponent>();
    wall.door = door;
    for (int i = 0; i < 4; ++i) {
      wall.simpleModels.emplace_back(&Child(g, "Closed_" + std::to_string(i), {}));
      if (door) wall.doorsModels.emplace_back(&Child(g, "Doorway_" + std::to_string(i), {}));
    }
    GameObject& blocker = Child(g, "Blocker", {});
    blocker.AddComponent<BoxCollider>();
    wall.simpleCollider = &blocker;
    return wall;
  }

  HouseIceComponent& Ice(glm::vec3 at) { return Child(house->gameObject(), "Ice", at).AddComponent<HouseIceComponent>(); }

  // A bed with a trigger volume, a marker, three grade models and two rest points.
  BedComponent& Bed(glm::vec3 at) {
    GameObject& g = Child(house->gameObject(), "Bed", at);
    auto& volume = g.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    auto& bed = g.AddComponent<BedComponent>();
    bed.toucher = &Child(g, "Marker", {});
    for (int i = 0; i < 3; ++i) bed.models.emplace_back(&Child(g, "Grade_" + std::to_string(i + 1), {}));
    for (int i = 0; i < 2; ++i) bed.workersSpawnPoints.emplace_back(&Child(g, "Point", {}).transform());
    bed.icons = {"a", "b", "c"};
    return bed;
  }

  HouseEnviromentComponent& Furnishing(glm::vec3 at, EnviromentType type, int number, std::string name = "TABLE") {
    GameObject& g = Child(house->gameObject(), name, at);
    auto& volume = g.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    auto& env = g.AddComponent<HouseEnviromentComponent>();
    env.type = type;
    env.enviromentNumber = number;
    env.Name = std::move(name);
    env.toucher = &Child(g, "Marker", {});
    for (int i = 0; i < 4; ++i) env.models.emplace_back(&Child(g, "Grade_" + std::to_string(i), {}));
    return env;
  }

  // A heap with a trigger the player's reach can touch, and both effects.
  TrashComponent& Heap(glm::vec3 at) {
    GameObject& g = Child(house->gameObject(), "Trash", at);
    auto& volume = g.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {0.4f, 1, 0.4f};
    auto& heap = g.AddComponent<TrashComponent>();
    for (auto* slot : {&heap.effect, &heap.destroyEffect}) {
      auto& effect = Child(g, "Effect", {}).AddComponent<ParticleEffect>();
      effect.playOnAwake = false;
      *slot = &effect;
    }
    return heap;
  }

  HouseDirtComponent& Dirt(glm::vec3 at) { return Child(house->gameObject(), "Dirt", at).AddComponent<HouseDirtComponent>(); }

  // The authoring layout pass, then the finishing steps of a first launch (or of a restart with
  // `saved` as the stored house record).
  void LayOutAndBind(std::shared_ptr<HouseData> saved = nullptr) {
    house->Calculate();
    if (saved) player.house = std::move(saved);
    else AdoptSceneHouse(player, engine.scene());
    BindHouse(game, player, engine.scene());
  }

  RoomData& Record(int room) { return *player.house->rooms.at(static_cast<size_t>(room)); }

  // The events sent so far, as "name key=value ..." lines.
  std::vector<std::string> Events(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& e : analytics->events()) {
      if (e.name != name) continue;
      std::string line = e.name;
      for (const auto& [k, v] : e.data) line += " " + k + "=" + v;
      out.push_back(line);
    }
    return out;
  }
};

}  // namespace buildings_test
