// Shared by the gathering tests: a world record, a player record and configuration, an engine
// with one physics step per frame, and builders for a player with its reach relay, resource
// nodes, dropped items and the storage pile.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "data/ResourcesConfig.h"
#include "engine/Engine.h"
#include "engine/graphics/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/GameSystem.h"
#include "framework/InjectionsInstaller.h"
#include "player/DroppedResourceComponent.h"
#include "player/GatheringTypes.h"
#include "player/HarvesterComponent.h"
#include "player/PlayerComponent.h"
#include "player/ResourceComponent.h"
#include "player/SignalHarvest.h"
#include "player/StorageComponent.h"
#include "player/TriggerListenerComponent.h"
#include "support/DroppedItemTemplate.h"
#include "support/EngineFixture.h"
#include "support/TestPlayer.h"

namespace gathering_test {

class GatheringScene : public ::testing::Test {
 protected:
  // Declared before the engine, so they outlive every object that points at them.
  GameData game;
  PlayerData player;
  PlayerConfig playerConfig;
  GameConfig config;
  ResourcesConfig resources;
  TestEngine engine{test_support::OneStepPerFrame()};
  Scene templates{engine, /*isTemplateStore=*/true};  // where item templates live, as loaded ones do

  struct Strike {
    ResourceComponent* node;
    int count;
    double time;
  };
  std::vector<Strike> strikes;

  void SetUp() override {
    RegisterGatheringTypes();
    playerConfig.capacity = {{10, 0}, {15, 15}, {25, 45}, {40, 100}};
    for (ResourceType t : {ResourceType::money, ResourceType::wood, ResourceType::stone, ResourceType::wheat,
                           ResourceType::bread})
      player.reses[t] = 0;
    Signals::Get<SignalHarvest>().AddUnownedListener(
        [this](ResourceComponent* node, int count) { strikes.push_back({node, count, engine.time().time()}); });
  }

  // The player: a reach trigger with its relay, an animator, a harvester with a tool.
  PlayerComponent& MakePlayer(glm::vec3 position = glm::vec3(0.0f), float reach = 1.0f) {
    PlayerComponent& pc = test_support::ReachingPlayer(engine.scene(), game, position, reach);
    GameObject& g = pc.gameObject();
    pc.Anim = &g.AddComponent<Animator>();
    pc.harvester = &g.AddComponent<HarvesterComponent>();
    GameObject& tool = engine.scene().CreateObject("Axe", &g.transform());
    tool.SetActive(false);
    pc.harvester->tool = &tool;
    return pc;
  }
  HarvesterComponent& Harvester() { return *game.Player->harvester; }

  // A node with two cold and one warm model piece, set up as the resources system does.
  ResourceComponent& MakeNode(ResourceType type, glm::vec3 position, const std::string& name = "Node") {
    GameObject& g = engine.Object(name, position);
    auto& collider = g.AddComponent<CapsuleCollider>();
    auto& node = g.AddComponent<ResourceComponent>();
    node.type = type;
    node.collider = &collider;
    for (const char* piece : {"Lower", "Upper"}) node.parts.emplace_back(&engine.scene().CreateObject(piece, &g.transform()));
    GameObject& warm = engine.scene().CreateObject("Warm", &g.transform());
    warm.SetActive(false);
    node.partsHot.emplace_back(&warm);
    game.dictTransRes.Add(g.transform(), node);
    switch (type) {
      case ResourceType::wood:
        node.PreStart(resources.woodHealth, resources.woodResesCount, resources.woodRespawnTime,
                      resources.woodRespawnTimeInHot);
        break;
      case ResourceType::stone:
        node.PreStart(resources.stoneHealth, resources.stoneResesCount, resources.stoneRespawnTime,
                      resources.stoneRespawnTimeInHot);
        break;
      default:
        node.PreStart(resources.cornHealth, resources.cornResesCount, resources.cornRespawnTime,
                      resources.cornRespawnTimeInHot);
        break;
    }
    return node;
  }

  // An item template, the type's entry of GameData.dictTypeDropped.
  DroppedResourceComponent& MakeItemTemplate(ResourceType type, int resTextIndex) {
    DroppedResourceComponent& item = test_support::DroppedItemTemplate(templates, game, type);
    item.resTextIndex = resTextIndex;
    return item;
  }
  // A copy of the type's template lying at `position`, registered as lying items are.
  DroppedResourceComponent& LyingItem(ResourceType type, glm::vec3 position) {
    DroppedResourceComponent& copy = engine.Instantiate(*game.dictTypeDropped.at(type));
    copy.transform().SetPosition(position);
    game.dictTransDropped.Add(copy.transform(), copy);
    return copy;
  }

  // The storage pile: a trigger the player touches and a grid origin.
  StorageComponent& MakeStorage(glm::vec3 position) {
    GameObject& g = engine.Object("Storage", position);
    auto& zone = g.AddComponent<BoxCollider>();
    zone.isTrigger = true;
    auto& storage = g.AddComponent<StorageComponent>();
    GameObject& point = engine.scene().CreateObject("Point", &g.transform());
    point.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    storage.point = &point.transform();
    game.storage = &storage;
    return storage;
  }

  // Hands the shared records to a system, as start-up injection does, and runs its OnInit.
  void Init(Tarvel::GameSystem& system) {
    Tarvel::InjectionsInstaller::Inject({&system}, {&player, &game, &playerConfig, &config, &resources});
    system.OnInit();
  }

  void Frames(int n, float dt = test_support::kFrameTime) { engine.Frames(n, dt); }
  // Frames in which the player stands still (move false) or walks (true), driving the
  // harvester after each frame as the movement system does.
  void Run(float seconds, bool move = false, float dt = test_support::kFrameTime) {
    const double end = engine.time().time() + seconds - 1e-6;
    while (engine.time().time() < end) {
      engine.Tick(dt);
      Harvester().Upd(move);
    }
  }
  // Standing still until game time `time`, in steps of 0.1 s.
  void RunUntil(double time) {
    while (engine.time().time() < time) {
      engine.Tick(0.1f);
      Harvester().Upd(false);
    }
  }
  std::vector<int> Counts() const {
    std::vector<int> out;
    for (const Strike& s : strikes) out.push_back(s.count);
    return out;
  }
};

}  // namespace gathering_test
