// The bot's reading of the screen and its pointer input.
#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "buildings/BedComponent.h"
#include "buildings/CampFiresSystem.h"
#include "buildings/CampfireComponent.h"
#include "buildings/CleanerComponent.h"
#include "buildings/EnviromentUpgradeScreen.h"
#include "buildings/HouseComponent.h"
#include "buildings/HouseEnviromentComponent.h"
#include "buildings/HouseRoomComponent.h"
#include "data/RoomConfig.h"
#include "buildings/TrashComponent.h"
#include "data/CampFire.h"
#include "data/CampFireConfig.h"
#include "data/HouseConfig.h"
#include "data/HouseData.h"
#include "player/TriggerListenerComponent.h"
#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "buildings/TraderComponent.h"
#include "economy/TraderScreen.h"
#include "economy/UpgradesScreen.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/Bootstrap.h"
#include "player/BagCapacity.h"
#include "player/DroppedResourceComponent.h"
#include "player/HarvesterComponent.h"
#include "player/PlayerComponent.h"
#include "player/ResourceComponent.h"
#include "tutorial/TutorialArrow2DComponent.h"
#include "tutorial/TutorialArrowComponent.h"
#include "world/LevelComponent.h"

namespace {

constexpr float kDragFraction = 0.22f;  // of the screen width: well outside the dead zone
constexpr float kTapPause = 0.6f;       // seconds between two taps, as a person's

float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

glm::vec2 TouchPoint(Engine& engine) {
  const Screen& screen = engine.System<Screen>();
  return {screen.width() * 0.5f, screen.height() * 0.3f};
}

float Res(const PlayerData& player, ResourceType type) {
  auto it = player.reses.find(type);
  return it == player.reses.end() ? 0.0f : it->second;
}

}  // namespace

void AutoplayBot::Steer(Engine& engine, glm::vec3 direction) {
  glm::vec2 flat(direction.x, direction.z);
  if (glm::length(flat) < 1e-4f) return;
  flat = glm::normalize(flat);
  Input& input = engine.System<Input>();
  const glm::vec2 touch = TouchPoint(engine);
  if (!held_) {
    input.InjectPointerDown(touch);
    held_ = true;
    return;
  }
  input.InjectPointerMove(touch + flat * (engine.System<Screen>().width() * kDragFraction));
}

void AutoplayBot::Release(Engine& engine) {
  if (!held_) return;
  engine.System<Input>().InjectPointerUp();
  held_ = false;
}

bool AutoplayBot::Tap(Engine& engine, Transform& button) {
  if (now_ - lastTap_ < kTapPause) return false;
  if (held_) {
    Release(engine);
    return true;  // the lift gets a frame of its own
  }
  // The arrow may sit on a card: the press goes to the card's own button.
  GameObject* face = &button.gameObject();
  if (!face->GetComponent<Button>())
    if (Button* inner = face->GetComponentInChildren<Button>()) face = &inner->gameObject();
  const auto corners = RectTransform::Of(*face).GetWorldCorners();
  tapAt_ = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  engine.System<Input>().InjectPointerDown(tapAt_);
  tapPhase_ = 1;
  lastTap_ = now_;
  return true;
}

glm::vec3 AutoplayBot::Waypoint(Tarvel::Bootstrap& boot, glm::vec3 goal) const {
  GameData& game = *boot.GameData();
  if (!game.house || !game.Player) return goal;
  const Transform& house = game.house->transform();
  auto inside = [&](glm::vec3 p) {
    const glm::vec3 local = house.InverseTransformPoint(p);
    return std::abs(local.x) < 5.6f && std::abs(local.z) < 4.1f;
  };
  const glm::vec3 me = game.Player->transform().position();
  const glm::vec3 door = house.TransformPoint({0, 0, -5.4f});
  const glm::vec3 hall = house.TransformPoint({0, 0, -3.0f});
  const bool meIn = inside(me), goalIn = inside(goal);
  if (meIn == goalIn) return goal;
  const glm::vec3 local = house.InverseTransformPoint(me);
  const bool inFrontOfDoor = local.z < -3.9f && std::abs(local.x) < 0.6f;
  if (goalIn) {
    if (inFrontOfDoor) return hall;
    // Beside or behind the house: round its front corner first.
    if (local.z > -3.9f) return house.TransformPoint({local.x > 0 ? 7.0f : -7.0f, 0, -6.5f});
    return door;
  }
  // From inside: to the hall, then out through the door.
  if (std::abs(local.x) > 0.5f) return hall;
  return door;
}

glm::vec3 AutoplayBot::NextCorner(Engine& engine, glm::vec3 me, glm::vec3 goal) {
  // The last steps go straight: a goal inside a building's zone may lie off the mesh.
  if (Flat(me, goal) < 4.0f) return goal;
  const NavPath path = engine.System<NavigationSystem>().CalculatePath(me, goal);
  if (!path.found) return goal;
  for (const glm::vec3& corner : path.corners)
    if (Flat(me, corner) > 0.6f) return corner;
  return goal;
}

AutoplayBot::Goal AutoplayBot::NodeGoal(Engine& engine, Tarvel::Bootstrap& boot, int type) {
  GameData& game = *boot.GameData();
  Goal goal;
  if (!game.level || !game.Player) return goal;
  const glm::vec3 me = game.Player->transform().position();
  float best = std::numeric_limits<float>::max();
  for (ResourceComponent* node : game.level->reses) {
    if (!node || node->dead || node->health <= 0 || static_cast<int>(node->type) != type) continue;
    if (node->hotOnly && !node->hot) continue;
    const float d = Flat(node->transform().position(), me);
    if (d < best) best = d, goal.at = node->transform().position(), goal.valid = true;
  }
  (void)engine;
  if (!goal.valid) return goal;
  for (const Ref<ResourceComponent>& inReach : game.Player->harvester->reses)
    if (inReach && inReach->transform().position() == goal.at) goal.arrived = true;
  return goal;
}

AutoplayBot::Goal AutoplayBot::SupplyGoal(Engine& engine, Tarvel::Bootstrap& boot, const CampFireLevel& price,
                                           float paidWood, float paidStone, float paidMoney) {
  PlayerData& player = *boot.PlayerData();
  const float wood = Res(player, ResourceType::wood), stone = Res(player, ResourceType::stone);
  const float needWood = static_cast<float>(price.wood) - paidWood, needStone = static_cast<float>(price.stone) - paidStone;
  const float needMoney = static_cast<float>(price.money) - paidMoney;
  // Money is taken first: without it nothing else is paid, so it is earned before anything else.
  if (needMoney > 0 && Res(player, ResourceType::money) < 1) return MoneyGoal(engine, boot);
  const bool useful = (needWood > 0 && wood >= 1) || (needStone > 0 && stone >= 1);
  if (!useful) gathering_ = true;
  const bool room = BagHasRoom(*boot.playerConfig, player);
  if (gathering_ && room) {
    if (wood < needWood)
      if (Goal g = NodeGoal(engine, boot, static_cast<int>(ResourceType::wood)); g.valid) return g;
    if (stone < needStone)
      if (Goal g = NodeGoal(engine, boot, static_cast<int>(ResourceType::stone)); g.valid) return g;
  }
  gathering_ = false;
  return {};
}

AutoplayBot::Goal AutoplayBot::MoneyGoal(Engine& engine, Tarvel::Bootstrap& boot) {
  GameData& game = *boot.GameData();
  PlayerData& player = *boot.PlayerData();
  if (BagHasRoom(*boot.playerConfig, player) && !selling_) {
    if (Goal g = NodeGoal(engine, boot, static_cast<int>(ResourceType::wood)); g.valid) return g;
  }
  selling_ = player.ResesCount() >= 1;
  Goal goal;
  if (game.traderHouse.empty() || !game.traderHouse.front()) return goal;
  goal.at = game.traderHouse.front()->transform().position();
  goal.valid = true;
  goal.arrived = game.traderOpened;
  if (game.traderOpened)
    if (auto* screen = engine.scene().FindObjectOfType<TraderScreen>(true)) goal.press = screen->sellAll.get();
  return goal;
}

AutoplayBot::Goal AutoplayBot::FireGoal(Engine& engine, Tarvel::Bootstrap& boot, size_t index) {
  GameData& game = *boot.GameData();
  Goal goal;
  if (index >= game.campFires.size() || !game.campFires[index]) return goal;
  CampfireComponent& fire = *game.campFires[index];
  if (fire.config && fire.data && static_cast<size_t>(fire.data->level) < fire.config->levels.size()) {
    Goal supply = SupplyGoal(engine, boot, fire.config->levels[static_cast<size_t>(fire.data->level)],
                             static_cast<float>(fire.data->wood), static_cast<float>(fire.data->stone),
                             static_cast<float>(fire.data->money));
    if (supply.valid) return supply;
  }
  goal.at = fire.transform().position();
  goal.valid = true;
  CampFiresSystem* fires = engine.scene().FindObjectOfType<CampFiresSystem>();
  goal.arrived = fires && fires->campfire.get() == &fire;
  return goal;
}

AutoplayBot::Goal AutoplayBot::FurnishingGoal(Engine& engine, Tarvel::Bootstrap& boot) {
  GameData& game = *boot.GameData();
  Goal goal;
  if (boot.PlayerData()->tutorialStep != TutorStep::upgradeHouse || !game.house || !game.house->config) return goal;
  const glm::vec3 me = game.Player->transform().position();
  HouseEnviromentComponent* cheapest = nullptr;
  float price = std::numeric_limits<float>::max();
  for (const Ref<HouseEnviromentComponent>& piece : game.house->enviroments) {
    if (!piece) continue;
    if (piece->upgrade != EnviromentLevelType::None) return goal;  // the room already has one
    if (!piece->Offered() || !piece->room || !piece->room->config) continue;
    const std::vector<float>* costs = HouseEnviromentComponent::CostsOf(*piece->room->config, piece->type);
    if (!costs || piece->number < 0 || static_cast<size_t>(piece->number) >= costs->size()) continue;
    const float cost = (*costs)[static_cast<size_t>(piece->number)] * game.house->config->cheapPriceCoeff;
    if (cost < price) price = cost, cheapest = piece.get();
  }
  if (!cheapest) return goal;
  if (Res(*boot.PlayerData(), ResourceType::money) < price) return MoneyGoal(engine, boot);
  goal.at = cheapest->transform().position();
  goal.valid = true;
  auto* panel = engine.scene().FindObjectOfType<EnviromentUpgradeScreen>(true);
  goal.arrived = panel && panel->shown() && Flat(me, goal.at) < 3.0f;
  if (goal.arrived) goal.press = panel->buttonSoft.get();
  return goal;
}

AutoplayBot::Goal AutoplayBot::TargetGoal(Engine& engine, Tarvel::Bootstrap& boot, Transform& target) {
  GameData& game = *boot.GameData();
  Goal goal;
  goal.at = target.position();
  goal.valid = true;
  const glm::vec3 me = game.Player->transform().position();
  if (ResourceComponent* node = game.dictTransRes.Find(&target)) {
    for (const Ref<ResourceComponent>& inReach : game.Player->harvester->reses)
      if (inReach.get() == node) goal.arrived = true;
    return goal;
  }
  if (CampfireComponent* fire = game.dictTransCampfire.Find(&target)) {
    for (size_t i = 0; i < game.campFires.size(); ++i)
      if (game.campFires[i].get() == fire) return FireGoal(engine, boot, i);
  }
  if (game.dictTransTrader.Find(&target)) {
    goal.arrived = game.traderOpened;
    return goal;
  }
  if (game.dictTransUpgrader.Find(&target)) {
    goal.arrived = game.upgradesOpened;
    return goal;
  }
  if (TrashComponent* heap = game.dictTransTrash.Find(&target)) {
    const auto& reach = game.Player->cleaner.As<CleanerComponent>()->trash;
    goal.arrived = std::any_of(reach.begin(), reach.end(), [&](const Ref<TrashComponent>& t) { return t.get() == heap; });
    return goal;
  }
  if (game.dictTransBed.Find(&target)) {
    // The first bed costs money: a bag of wood sold at the trader first.
    const HouseRoomComponent* room = game.house && !game.house->rooms.empty() ? game.house->rooms[0].get() : nullptr;
    if (room && room->config && !room->config->bedsCosts.empty() && game.house->config) {
      const float price = room->config->bedsCosts[0] * game.house->config->cheapPriceCoeff;
      if (Res(*boot.PlayerData(), ResourceType::money) < price) return MoneyGoal(engine, boot);
    }
    auto* panel = engine.scene().FindObjectOfType<EnviromentUpgradeScreen>(true);
    goal.arrived = panel && panel->shown();
    if (goal.arrived) goal.press = panel->buttonSoft.get();
    return goal;
  }
  if (game.house && game.house->toucher && &game.house->toucher->transform() == &target && game.house->config &&
      boot.PlayerData()->house) {
    HouseData& house = *boot.PlayerData()->house;
    // The price of the next house level is the row of the current level less one.
    if (house.level >= 1 && static_cast<size_t>(house.level - 1) < game.house->config->levels.size()) {
      Goal supply = SupplyGoal(engine, boot, game.house->config->levels[static_cast<size_t>(house.level - 1)],
                               house.wood, house.stone, house.money);
      if (supply.valid) return supply;
    }
  }
  // The house's and the oven's feeding zones, a worker: close by is enough.
  goal.arrived = Flat(me, goal.at) < 1.0f;
  return goal;
}

AutoplayBot::Goal AutoplayBot::ChooseGoal(Engine& engine, Tarvel::Bootstrap& boot) {
  GameData& game = *boot.GameData();
  PlayerData& player = *boot.PlayerData();
  const glm::vec3 me = game.Player->transform().position();

  // What lies on the ground close by goes into the bag first.
  if (BagHasRoom(*boot.playerConfig, player)) {
    Goal item;
    float best = 5.0f;
    for (const auto& [key, dropped] : game.dictTransDropped) {
      if (!dropped || dropped->catched) continue;
      const float d = Flat(key->position(), me);
      if (d < best) best = d, item.at = key->position(), item.valid = true;
    }
    if (item.valid) return item;
  }

  if (Goal furnishing = FurnishingGoal(engine, boot); furnishing.valid) return furnishing;
  if (TutorialArrowComponent* arrow = game.TutorialArrow.get())
    if (Transform* target = arrow->tutorailTarget.get()) return TargetGoal(engine, boot, *target);

  switch (player.tutorialStep) {
    // No arrow points at the fourth fire: the bot knows where it stands, as a player who has
    // looked round the map does.
    case TutorStep::findFourthCampfire:
    case TutorStep::upgradeFourthCampfire: return FireGoal(engine, boot, 3);
    default:
      // The arrow is out while every preferred tree is down: the nearest other tree.
      return NodeGoal(engine, boot, static_cast<int>(ResourceType::wood));
  }
}

Button* AutoplayBot::OpenPanelExit(Engine& engine, GameData& game) {
  auto live = [](const Ref<Button>& b) { return b && b->gameObject().activeInHierarchy() ? b.get() : nullptr; };
  Scene& scene = engine.scene();
  if (game.upgradesOpened)
    if (auto* screen = scene.FindObjectOfType<UpgradesScreen>(true)) return live(screen->exit);
  if (game.traderOpened)
    if (auto* screen = scene.FindObjectOfType<TraderScreen>(true)) return live(screen->exit);
  if (auto* panel = scene.FindObjectOfType<EnviromentUpgradeScreen>(true); panel && panel->shown()) return live(panel->Exit);
  return nullptr;
}

void AutoplayBot::BeforeFrame(Engine& engine) {
  now_ = engine.time().timeSinceLevelLoad();
  Tarvel::Bootstrap* boot = Tarvel::Bootstrap::Instance();
  if (tapPhase_ == 1) {
    engine.System<Input>().InjectPointerUp(tapAt_);
    tapPhase_ = 0;
    return;
  }
  if (!boot || !boot->gameStarted() || !boot->GameData() || !boot->PlayerData()) return;
  GameData& game = *boot->GameData();
  PlayerData& player = *boot->PlayerData();
  if (player.tutorialStep == TutorStep::end) {
    finished_ = true;
    Release(engine);
    return;
  }
  if (!game.Player) return;

  // A button the tutorial points at.
  if (TutorialArrow2DComponent* arrow2D = game.TutorialArrow2D.get())
    if (Transform* button = arrow2D->target.get()) {
      if (button->gameObject().activeInHierarchy()) {
        Tap(engine, *button);
        return;
      }
    }
  Goal goal = ChooseGoal(engine, *boot);
  if (goal.arrived && goal.press && goal.press->gameObject().activeInHierarchy()) {
    Tap(engine, goal.press->transform());
    return;
  }
  if (!goal.valid || goal.arrived) {
    Release(engine);
    checkTime_ = now_;
    return;
  }
  // A panel left open covers the joystick: close it before walking on, as a player would.
  if (Button* close = OpenPanelExit(engine, game)) {
    Tap(engine, close->transform());
    return;
  }
  const glm::vec3 me = game.Player->transform().position();
  const float gap = Flat(me, goal.at);
  if (!held_) checkGap_ = gap, checkTime_ = now_;
  // Walking but coming no closer: something is in the way; go round it for a moment, to the
  // other side each time.
  if (now_ - checkTime_ > 1.5f) {
    if (checkGap_ - gap < 0.5f && now_ > detourUntil_) {
      // Longer each time in a row, so that a long wall or a fence is walked round to its end.
      detourUntil_ = now_ + 1.2f * static_cast<float>(1 + detours_ % 4);
      detourSide_ = -detourSide_;
      ++detours_;
    } else if (checkGap_ - gap >= 0.5f && now_ > detourUntil_) {
      detours_ = 0;
    }
    checkGap_ = gap;
    checkTime_ = now_;
  }
  // At the place but nothing happens (a zone entered before it opened reports nothing): step
  // out and come back, so that its contact begins again.
  if (Flat(me, goal.at) < 2.6f) {
    if (nearSince_ < 0) nearSince_ = now_;
    if (now_ - nearSince_ > 2.5f) retreatUntil_ = now_ + 1.5f, nearSince_ = -1;
  } else {
    nearSince_ = -1;
  }
  glm::vec3 direction = NextCorner(engine, me, Waypoint(*boot, goal.at)) - me;
  if (now_ < retreatUntil_) direction = -(goal.at - me);
  if (now_ < detourUntil_) direction = glm::vec3(-direction.z * detourSide_, 0, direction.x * detourSide_) + direction * 0.3f;
  Steer(engine, direction);
}
