// Shared by the campfire tests: the world and player records, an engine with one physics step
// per frame, a player whose reach stands in a campfire's feeding zone, campfires built as the
// template builds them, item templates of the paid resources and the system with its labels,
// driven after ordinary components as the Bootstrap drives it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/DroppedItemTemplate.h"
#include "support/EngineFixture.h"
#include "support/TestPlayer.h"

#include "app/GameTypes.h"
#include "buildings/CampFireScreen.h"
#include "buildings/CampFiresSystem.h"
#include "buildings/CampfireComponent.h"
#include "buildings/PosChecker.h"
#include "data/CampFireConfig.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/InjectionsInstaller.h"
#include "player/DroppedResourceComponent.h"
#include "player/PlayerComponent.h"
#include "player/TriggerListenerComponent.h"

namespace buildings_test {

constexpr float kDt = 0.025f;

// Runs the systems' OnUpdate and OnLateUpdate at the Bootstrap's place in the frame.
class SystemDriver : public Component {
 public:
  static constexpr int kExecutionOrder = 500;
  std::vector<Tarvel::GameSystem*> systems;
  void Update() override {
    for (auto* s : systems) s->OnUpdate();
  }
  void LateUpdate() override {
    for (auto* s : systems) s->OnLateUpdate();
  }
};

using test_support::OneStepPerFrame;

// One price row: what rising from the row's level costs, and the warm diameter reached.
inline CampFireLevel Row(float radius, int wood, int stone = 0, int money = 0) {
  CampFireLevel row;
  row.radius = radius;
  row.wood = wood;
  row.stone = stone;
  row.money = money;
  return row;
}

class CampFireScene : public ::testing::Test {
 protected:
  GameData game;
  PlayerData player;
  std::vector<std::unique_ptr<CampFireConfig>> configs;
  TestEngine engine{OneStepPerFrame()};
  Scene templates{engine, /*isTemplateStore=*/true};
  SystemDriver* driver = nullptr;
  CampFiresSystem* system = nullptr;
  PlayerComponent* character = nullptr;

  void SetUp() override {
    RegisterGameTypes();
    for (ResourceType t : {ResourceType::money, ResourceType::wood, ResourceType::stone}) player.reses[t] = 0;
    driver = &engine.scene().CreateObject("Bootstrap").AddComponent<SystemDriver>();
    for (ResourceType t : {ResourceType::money, ResourceType::wood, ResourceType::stone}) ItemTemplate(t);
  }

  CampFireConfig& Config(int number, std::vector<CampFireLevel> levels, int campfireReq = -1, int reqLevel = 1) {
    auto config = std::make_unique<CampFireConfig>();
    config->number = number;
    config->campfireReq = campfireReq;
    config->campfireReqLevel = reqLevel;
    config->levels = std::move(levels);
    configs.push_back(std::move(config));
    return *configs.back();
  }

  // A campfire as the template is made: the feeding zone on the root, the warm volume (a sphere
  // of diameter 1) on a child scaled by the radius, the ring, smoke and fire. Bound like the
  // finishing step binds it (record shared with PlayerData, maps filled) at `level`.
  CampfireComponent& Campfire(CampFireConfig& config, int level, glm::vec3 at = glm::vec3(0.0f)) {
    GameObject& root = engine.scene().CreateObject("CampFire_" + std::to_string(config.number));
    root.transform().SetPosition(at);
    auto& zone = root.AddComponent<SphereCollider>();
    zone.isTrigger = true;
    zone.radius = 1.5f;
    auto& fire = root.AddComponent<CampfireComponent>();
    fire.posChecker = &root.AddComponent<PosChecker>();
    GameObject& warm = engine.scene().CreateObject("Warm", &root.transform());
    auto& volume = warm.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 0.5f;
    fire.collider = &warm.AddComponent<TriggerListenerComponent>();
    fire.cylinder = &engine.scene().CreateObject("Ring", &root.transform()).transform();
    GameObject& smoke = engine.scene().CreateObject("Smoke", &root.transform());
    smoke.SetActive(false);
    fire.smoke = &smoke;
    auto& flame = engine.scene().CreateObject("Fire", &root.transform()).AddComponent<ParticleEffect>();
    flame.playOnAwake = false;
    fire.fireEffect = &flame;
    fire.config = &config;
    fire.data->number = config.number;
    fire.data->level = level;
    player.campFires.push_back(fire.data);
    fire.PreStart(game);
    game.campFires.emplace_back(fire);
    game.dictTransCampfire.Add(root.transform(), fire);
    game.dictColliderCampfire.Add(warm.transform(), fire);
    return fire;
  }

  // The player: a reach sphere with its relay, at `at`.
  PlayerComponent& Player(glm::vec3 at) {
    character = &test_support::ReachingPlayer(engine.scene(), game, at);
    return *character;
  }

  // The system with a label template and a canvas for the labels; OnInit as the state runs it.
  CampFiresSystem& System() {
    GameObject& label = templates.CreateObject("Label");
    auto& rect = label.AddComponent<RectTransform>();
    auto& screen = label.AddComponent<CampFireScreen>();
    screen.rect = &rect;
    screen.cost = &templates.CreateObject("Cost", &label.transform()).AddComponent<RichTextLabel>();
    GameObject& canvas = engine.scene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& effect = engine.scene().CreateObject("UpgradeEffect");
    auto& burst = effect.AddComponent<ParticleEffect>();
    burst.playOnAwake = false;

    system = &engine.scene().CreateObject("CampFiresSystem").AddComponent<CampFiresSystem>();
    system->screenPrefab = &screen;
    system->parent = &canvas.transform();
    system->upgradeEffect = &burst;
    Tarvel::InjectionsInstaller::Inject({system}, {&game, &player});
    system->OnInit();
    driver->systems.push_back(system);
    return *system;
  }

  CampFireScreen& Label(size_t i) { return *system->screens.at(i); }
  std::string Text(size_t i) { return Label(i).cost->text; }

  void Frames(int n = 1) { engine.Frames(n, kDt); }
  void Seconds(double s) { engine.Seconds(s, kDt); }
  // Frames until `done` holds (at most `limit` seconds); false if it never did.
  template <class Done>
  bool Until(Done done, double limit = 20.0) {
    return engine.Until(done, limit, kDt);
  }

 private:
  void ItemTemplate(ResourceType type) { test_support::DroppedItemTemplate(templates, game, type); }
};

}  // namespace buildings_test
