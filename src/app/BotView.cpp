// Reading the bot's view of one frame from the game's records and the scene.
#include "app/BotView.h"

#include <algorithm>

#include "buildings/BedComponent.h"
#include "buildings/CampFiresSystem.h"
#include "buildings/CampfireComponent.h"
#include "buildings/CleanerComponent.h"
#include "buildings/EnviromentUpgradeScreen.h"
#include "buildings/HouseComponent.h"
#include "buildings/HouseEnviromentComponent.h"
#include "buildings/TrashComponent.h"
#include "data/CampFire.h"
#include "data/GameData.h"
#include "data/HouseData.h"
#include "data/PlayerData.h"
#include "buildings/TraderComponent.h"
#include "economy/TraderScreen.h"
#include "economy/UpgradesScreen.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/Bootstrap.h"
#include "meta/AwayCreditScreen.h"
#include "meta/SettlementGoalSystem.h"
#include "player/BagCapacity.h"
#include "player/DroppedResourceComponent.h"
#include "player/HarvesterComponent.h"
#include "player/PlayerComponent.h"
#include "player/ResourceComponent.h"
#include "player/TriggerListenerComponent.h"
#include "tutorial/TutorialArrow2DComponent.h"
#include "tutorial/TutorialArrowComponent.h"
#include "world/LevelComponent.h"

namespace {

// Looks the type up without adding it: a resource with no entry in the map counts as 0.
float Stock(const PlayerData& player, ResourceType type) {
  auto it = player.reses.find(type);
  return it == player.reses.end() ? 0.0f : it->second;
}

// A null price means there is no next level to pay for, and the bill is then absent rather than
// zero.
std::optional<BotView::Bill> BillOf(const CampFireLevel* price, float wood, float stone, float money) {
  if (!price) return std::nullopt;
  return BotView::Bill{*price, wood, stone, money};
}

// An empty slot gives an empty result instead of being skipped, which lets Look keep its list in
// step with the game's.
std::optional<BotView::Fire> FireOf(const CampfireComponent* fire, const CampFiresSystem* feeding) {
  if (!fire) return std::nullopt;
  BotView::Fire seen;
  seen.at = fire->transform().position();
  seen.level = fire->data->level;
  seen.bill = BillOf(fire->NextPrice(), static_cast<float>(fire->data->wood), static_cast<float>(fire->data->stone),
                     static_cast<float>(fire->data->money));
  // At most the fire the feeding system currently holds is marked; without that system none is.
  seen.feeding = feeding && feeding->campfire.get() == fire;
  return seen;
}

// The close button of a panel that is open, or null.
Button* OpenPanelExit(Scene& scene, const GameData& game) {
  // A button that is missing, or hidden by itself or through a parent, comes back as null.
  auto live = [](const Ref<Button>& b) { return b && b->gameObject().activeInHierarchy() ? b.get() : nullptr; };
  if (game.upgradesOpened)
    if (auto* screen = scene.FindObjectOfType<UpgradesScreen>(true)) return live(screen->exit);
  if (game.traderOpened)
    if (auto* screen = scene.FindObjectOfType<TraderScreen>(true)) return live(screen->exit);
  // This panel has no opened flag in the game data, so it is asked itself. It is reached only if
  // neither screen above was both flagged and found.
  if (auto* panel = scene.FindObjectOfType<EnviromentUpgradeScreen>(true); panel && panel->shown()) return live(panel->Exit);
  return nullptr;
}

// Finds out what an arrow points at by looking its transform up in the game's records, one kind
// after another; the first match decides. What counts as reached depends on the kind: a node or a
// heap must be in the character's own reach list, while the trader and the upgrader count once
// their screen is open.
std::optional<BotView::Target> TargetOf(Transform& target, GameData& game, const PlayerComponent& character) {
  using Kind = BotView::TargetKind;
  BotView::Target seen;
  seen.at = target.position();
  if (ResourceComponent* node = game.dictTransRes.Find(&target)) {
    seen.kind = Kind::node;
    for (const Ref<ResourceComponent>& inReach : character.harvester->reses)
      if (inReach.get() == node) seen.reached = true;
    return seen;
  }
  if (CampfireComponent* fire = game.dictTransCampfire.Find(&target)) {
    // The index is the slot in game.campFires, the same one Look uses for view.fires, so the two
    // lists must keep one order.
    for (size_t i = 0; i < game.campFires.size(); ++i)
      if (game.campFires[i].get() == fire) {
        seen.kind = Kind::fire;
        seen.fire = i;
        return seen;
      }
  }
  if (game.dictTransTrader.Find(&target)) {
    seen.kind = Kind::trader;
    seen.reached = game.traderOpened;
    return seen;
  }
  if (game.dictTransUpgrader.Find(&target)) {
    seen.kind = Kind::upgrader;
    seen.reached = game.upgradesOpened;
    return seen;
  }
  if (TrashComponent* heap = game.dictTransTrash.Find(&target)) {
    seen.kind = Kind::trash;
    const auto& reach = character.cleaner.As<CleanerComponent>()->trash;
    seen.reached = std::any_of(reach.begin(), reach.end(), [&](const Ref<TrashComponent>& t) { return t.get() == heap; });
    return seen;
  }
  if (BedComponent* bed = game.dictTransBed.Find(&target)) {
    seen.kind = Kind::bed;
    // The price is worked out from the house's config, so without a house or config it is left
    // unset.
    if (game.house && game.house->config) seen.price = bed->Price(EnviromentLevelType::Soft, *game.house->config);
    return seen;
  }
  // The house's and the oven's feeding zones, a worker.
  if (HouseComponent* house = game.house.get(); house && house->toucher && &house->toucher->transform() == &target)
    if (const CampFireLevel* price = house->NextPrice())
      seen.houseBill = BillOf(price, house->house->wood, house->house->stone, house->house->money);
  // Whatever matched no record leaves with its position and the kind it was created with. Only the
  // house's own feeding zone adds a bill, and only while a next level exists.
  return seen;
}

}  // namespace

// Gathers the frame in two parts: first what can be seen without a character, such as the step and
// the buttons of the win and away screens, then everything that needs one. Both data records are
// dereferenced at once, so they must exist before the call.
BotView Look(Engine& engine, Tarvel::Bootstrap& boot) {
  GameData& game = *boot.GameData();
  const PlayerData& player = *boot.PlayerData();
  Scene& scene = engine.scene();
  BotView view;
  view.step = player.tutorialStep;
  view.settlementsWon = player.Level;
  view.playing = boot.currentState && boot.currentState->ID == Tarvel::GameStateID::Game;
  // Gives a button only if its object exists, is active together with its parents and carries a
  // Button, so a hidden screen offers nothing to tap.
  auto shownButton = [&](GameObject* object) -> Button* {
    return object && object->activeInHierarchy() ? object->GetComponent<Button>() : nullptr;
  };
  // The search also finds a hidden button; the helper then turns it into null.
  view.finishNext = shownButton(scene.FindIncludingInactive("NextButton"));
  if (auto* away = scene.FindObjectOfType<AwayCreditScreen>(true); away && away->collect)
    view.awayCollect = shownButton(&away->collect->gameObject());
  // The buttons read above must still reach the bot when no character stands in the scene, so the
  // view is returned part filled, without character being set.
  if (!game.Player) return view;
  const PlayerComponent& character = *game.Player;
  view.character = true;
  view.me = character.transform().position();

  view.bagHasRoom = BagHasRoom(*boot.playerConfig, player);
  view.bagCount = player.ResesCount();
  view.money = Stock(player, ResourceType::money);
  view.wood = Stock(player, ResourceType::wood);
  view.stone = Stock(player, ResourceType::stone);
  // An item already marked catched is left out, so it is no longer something to walk to.
  for (const auto& [key, dropped] : game.dictTransDropped)
    if (dropped && !dropped->catched) view.dropped.push_back(key->position());
  if (game.level)
    for (ResourceComponent* node : game.level->reses) {
      // Spent nodes are dropped here because the bot goes to the nearest one listed and would
      // otherwise stand at a node that yields nothing.
      if (!node || !node->Available() || node->health <= 0) continue;
      view.nodes.push_back({node->transform().position(), node->type});
    }
  for (const Ref<ResourceComponent>& inReach : character.harvester->reses)
    if (inReach) view.inReach.push_back(inReach->transform().position());
  const CampFiresSystem* feeding = scene.FindObjectOfType<CampFiresSystem>();
  // One entry for each slot, empty ones included: TargetOf hands out indexes into this list.
  for (const Ref<CampfireComponent>& fire : game.campFires) view.fires.push_back(FireOf(fire.get(), feeding));

  if (const HouseComponent* house = game.house.get(); house && house->config) {
    // Set apart from the list, so that an empty list can be told from a house whose prices could
    // not be worked out.
    view.furnishingsPriced = true;
    for (const Ref<HouseEnviromentComponent>& piece : house->enviroments) {
      // Missing pieces are skipped, so an index into view.furnishings need not match one into
      // house->enviroments.
      if (!piece) continue;
      // Any grade above None counts as furnished, while the price is the Soft one, matching the
      // Soft button handed over as panelBuy below.
      view.furnishings.push_back({piece->transform().position(), piece->upgrade != EnviromentLevelType::None,
                                  piece->Offered(), piece->Price(EnviromentLevelType::Soft, *house->config)});
    }
  }
  if (auto* panel = scene.FindObjectOfType<EnviromentUpgradeScreen>(true)) {
    view.panelShown = panel->shown();
    // Filled in even while the panel is hidden, so panelShown has to be checked before this button
    // is used.
    view.panelBuy = panel->buttonSoft.get();
  }

  // Only the first trader house is considered; with none the position stays unset.
  if (!game.traderHouse.empty() && game.traderHouse.front()) view.trader = game.traderHouse.front()->transform().position();
  view.traderOpen = game.traderOpened;
  if (game.traderOpened)
    if (auto* screen = scene.FindObjectOfType<TraderScreen>(true)) view.sellAll = screen->sellAll.get();

  if (TutorialArrow2DComponent* arrow2D = game.TutorialArrow2D.get())
    if (Transform* button = arrow2D->target.get(); button && button->gameObject().activeInHierarchy())
      view.arrowButton = button;
  // The tutorial's arrow, and after the tutorial the goal's.
  const SettlementGoalSystem* goal = boot.GetSystem<SettlementGoalSystem>();
  // Order matters: the tutorial's arrow comes first, and the goal's is used only if that one has
  // no target.
  for (TutorialArrowComponent* arrow : {game.TutorialArrow.get(), goal ? goal->arrow.get() : nullptr})
    if (Transform* target = arrow ? arrow->tutorailTarget.get() : nullptr; target && !view.target)
      view.target = TargetOf(*target, game, character);
  view.panelExit = OpenPanelExit(scene, game);
  if (game.house) view.house = HouseWayOf(game.house->transform());
  return view;
}

// All or nothing: if one of the six named points is missing, the whole way is absent, so a caller
// never gets a half-filled one. The result keeps a pointer to the house's transform and must not
// outlive it.
std::optional<BotView::HouseWay> HouseWayOf(const Transform& house) {
  BotView::HouseWay way;
  way.house = &house;
  // Each pair ties a child's name to the field it fills. The names differ in length, but pair
  // stores each as a plain pointer, which gives the six entries the single type a braced list
  // needs.
  for (auto [name, point] : {std::pair{"DoorStep", &way.doorStep}, std::pair{"Doorway", &way.doorway},
                             std::pair{"Hall", &way.hall}, std::pair{"CornerLeft", &way.cornerLeft},
                             std::pair{"CornerRight", &way.cornerRight}, std::pair{"FootprintCorner", &way.footprint}}) {
    const Transform* found = house.Find(name);
    if (!found) return std::nullopt;
    // NOTE: the local placement, exactly the numbers the content writes; the bot carries it
    // into the world through the house's own transform each time it needs it.
    *point = found->localPosition();
  }
  return way;
}
