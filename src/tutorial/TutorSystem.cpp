// The tutorial's step handlers, the step list's advance and the per-frame pointer clearing.
#include "tutorial/TutorSystem.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "buildings/BedComponent.h"
#include "buildings/CampfireComponent.h"
#include "buildings/HouseComponent.h"
#include "buildings/HouseRoomComponent.h"
#include "buildings/OvenComponent.h"
#include "buildings/TraderComponent.h"
#include "buildings/TrashComponent.h"
#include "buildings/UpgradesComponent.h"
#include "data/CostEffect.h"
#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "economy/TraderScreen.h"
#include "economy/UpgradeButton.h"
#include "economy/UpgradesScreen.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/PlumeauHelper.h"
#include "player/PlayerComponent.h"
#include "player/ResourceComponent.h"
#include "player/TriggerListenerComponent.h"
#include "tutorial/TutorialArrow2DComponent.h"
#include "tutorial/TutorialArrowComponent.h"
#include "tutorial/TutorialScreen.h"

// The scene searches include inactive objects, because panels may be closed at start.
// ChooseLevelReferences() runs last since it measures the distance to the wheat from `oven`. If
// the saved step has no entry in `steps`, currentStep keeps its default.
void TutorSystem::OnInit() {
  Scene& scene = engine().scene();
  oven = scene.FindObjectOfType<OvenComponent>(true);
  screen = scene.FindObjectOfType<TutorialScreen>(true);
  traderScreen = scene.FindObjectOfType<TraderScreen>(true);
  upgradesScreen = scene.FindObjectOfType<UpgradesScreen>(true);
  auto it = std::find_if(steps.begin(), steps.end(), [&](const TutorClass& s) { return s.type == player->tutorialStep; });
  if (it != steps.end()) currentStep = *it;
  if (screen) screen->gameObject().SetActive(player->tutorialStep != TutorStep::end);
  ChooseLevelReferences();
}

// Fills only the references that are still unset, so anything assigned in the level wins. A tree
// list with even one entry is kept as it is.
void TutorSystem::ChooseLevelReferences() {
  Scene& scene = engine().scene();
  const std::vector<ResourceComponent*> nodes = scene.FindObjectsOfType<ResourceComponent>(true);
  // Returns null when no node has the type. On equal distances the node found first is kept,
  // because the comparison is strict.
  auto nearest = [&](ResourceType type, glm::vec3 from) -> ResourceComponent* {
    ResourceComponent* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (ResourceComponent* node : nodes) {
      if (node->type != type) continue;
      const float d = glm::distance(node->transform().position(), from);
      if (d < bestDist) bestDist = d, best = node;
    }
    return best;
  };
  const glm::vec3 start = game->Player ? game->Player->transform().position() : glm::vec3(0.0f);
  if (trees.empty()) {
    // The five trees nearest the first campfire, nearest first: where a new player looks first.
    const glm::vec3 fire = game->campFires.empty() || !game->campFires[0] ? start : game->campFires[0]->transform().position();
    std::vector<ResourceComponent*> wood;
    // Trees marked hotOnly are left out of the tutorial's choice.
    for (ResourceComponent* node : nodes)
      if (node->type == ResourceType::wood && !node->hotOnly) wood.push_back(node);
    std::sort(wood.begin(), wood.end(), [&](ResourceComponent* a, ResourceComponent* b) {
      return glm::distance(a->transform().position(), fire) < glm::distance(b->transform().position(), fire);
    });
    // Takes at most five: eight candidates give five trees, three give three.
    for (size_t i = 0; i < wood.size() && i < 5; ++i) trees.push_back(wood[i]);
  }
  if (!traderBody && !game->traderHouse.empty()) traderBody = game->traderHouse.front();
  if (!upgrader && !game->upgradeHouses.empty()) upgrader = game->upgradeHouses.front();
  // Wheat is measured from the oven, where the player has to carry it, and stone below from the
  // house. Each falls back to the player's position, or to the origin without a player.
  if (!firstWheat) firstWheat = nearest(ResourceType::wheat, oven ? oven->transform().position() : start);
  if (!firstStone) {
    const glm::vec3 from = game->house ? game->house->transform().position() : start;
    firstStone = nearest(ResourceType::stone, from);
  }
}

bool TutorSystem::At(TutorStep step) const { return player->tutorialStep == step; }

void TutorSystem::Text(std::string_view text) {
  if (screen && screen->txt) screen->txt->text = std::string(text);
}

// A null target is ignored, so callers may pass a lookup that found nothing; the arrow then stays
// cleared for the frame.
void TutorSystem::Point(Transform* target, float height) {
  if (!game->TutorialArrow || !game->Player || !target) return;
  game->TutorialArrow->Set(&game->Player->transform(), target, height);
}

void TutorSystem::PointButton(Transform* button) {
  if (game->TutorialArrow2D) game->TutorialArrow2D->target = button;
}

// Both arrows are cleared first, so a handler that points at nothing leaves none over from the
// previous frame. The label is not cleared and keeps its last text.
void TutorSystem::OnUpdate() {
  if (game->TutorialArrow) game->TutorialArrow->Set(nullptr, nullptr, 2);
  if (game->TutorialArrow2D) game->TutorialArrow2D->target = nullptr;
  // currentStep is filled by OnInit and not by NextStep(), so this return serves a tutorial that
  // was already finished at load. One finished during play passes this line, and then no handler
  // matches the step.
  if (currentStep.type == TutorStep::end) return;
  // A handler returns false only when the saved step is not its own, so the chain stops at the
  // first match. It also returns true after NextStep(), which puts off the following step to the
  // next frame; steps already fulfilled are therefore passed one per frame. The play order comes
  // from `steps`, not from this chain.
  UpgradeFirstCampfire() || SellForHot() || SellForBag() || OpenSecondCampfire() || OpenHouse() || CleanRoom() ||
      BuyBed() || FeedWorker() || UpgradeHouse() || OpenThirdCampFire() || CollectStone() || UpgradeHouse3() ||
      FindFourthCampfire() || UpgradeFourthCampfire();
}

// Finds the saved step by its type and moves to the entry after it. The first match is used, so
// each type must appear just once in `steps`: with A, B, A, C the second A would lead back to B.
void TutorSystem::NextStep() {
  auto it = std::find_if(steps.begin(), steps.end(), [&](const TutorClass& s) { return s.type == player->tutorialStep; });
  if (it == steps.end() || it + 1 == steps.end()) {
    Log::Error("TutorSystem on '{}': step {} has no entry after it in `steps`; the tutorial stops here",
               gameObject().name, static_cast<int>(player->tutorialStep));
    return;
  }
  const size_t index = static_cast<size_t>(it - steps.begin());
  player->tutorialStep = steps[index + 1].type;
  RequestSave();
  if (player->tutorialStep == TutorStep::end) {
    if (screen) screen->gameObject().SetActive(false);
    PlumeauHelper::Instance().CustomEvent("tutorial_completed");
    return;
  }
  // Reports the step just completed, counted from one: leaving steps[0] sends number 1 with the
  // name of steps[0]. Reaching `end` sends only the completion event above.
  PlumeauHelper::Instance().CustomEvent("tutorial", Pair("step_number", static_cast<int32_t>(index + 1)),
                                        Pair("step_name", steps[index].Name));
}

// Dead trees are skipped in list order, so the arrow moves on as soon as the current tree falls.
// With none standing, the label keeps its earlier text.
void TutorSystem::SendToTree(std::string_view text) {
  for (const Ref<ResourceComponent>& tree : trees) {
    if (!tree || tree->health <= 0) continue;
    Text(text);
    Point(&tree->transform(), 5);
    return;
  }
}

// Picks one instruction per frame from what the player holds. Enough money leads to the upgrade
// house, or to the button once its panel is open. Otherwise the player fills the bag with wood
// first and then goes to the trader. With a capacity of 10, 9 wood still sends to a tree and 10 to
// the trader.
void TutorSystem::SellingRule(float price, std::string_view text, Transform* button) {
  if (player->Stock(ResourceType::money) >= price) {
    if (!game->upgradesOpened) {
      Text(text);
      if (upgrader) Point(&upgrader->transform());
    } else {
      PointButton(button);
    }
    return;
  }
  const size_t level = static_cast<size_t>(std::max(player->capacityLevel, 0));
  // A level beyond the table gives capacity 0, so no wood is asked for and the trader comes next.
  const float capacity = level < playerConfig->capacity.size() ? playerConfig->capacity[level].effect : 0.0f;
  if (player->Stock(ResourceType::wood) < capacity) {
    SendToTree("Cut tree for <sprite=1>");
    return;
  }
  if (!game->traderOpened) {
    Text("Sell <sprite=1> for <sprite=0>");
    if (traderBody) Point(&traderBody->transform());
  } else if (traderScreen && traderScreen->sellAll) {
    PointButton(&traderScreen->sellAll->transform());
  }
}

namespace {
CampfireComponent* Fire(GameData& game, size_t i) {
  return i < game.campFires.size() ? game.campFires[i].get() : nullptr;
}
// Reads the level from the campfire in the scene, while SavedFireLevel() reads the player record
// and needs no scene object. Both give 0 when something is missing, which counts as not opened.
int32_t FireLevel(GameData& game, size_t i) {
  CampfireComponent* fire = Fire(game, i);
  return fire && fire->data ? fire->data->level : 0;
}
int32_t SavedFireLevel(PlayerData& player, size_t i) {
  return i < player.campFires.size() && player.campFires[i] ? player.campFires[i]->level : 0;
}
int32_t HouseLevel(PlayerData& player) { return player.house ? player.house->level : 0; }
}  // namespace

// Done at level 2. Any wood at all sends the player to the fire; only an empty stock sends them to
// a tree.
bool TutorSystem::UpgradeFirstCampfire() {
  if (!At(TutorStep::upgradeFirstCampfire)) return false;
  if (FireLevel(*game, 0) >= 2) return NextStep(), true;
  if (player->Stock(ResourceType::wood) > 0) {
    Text("Get <sprite=1> to campfire");
    if (CampfireComponent* fire = Fire(*game, 0)) Point(&fire->transform());
  } else {
    SendToTree("Cut tree for <sprite=1>");
  }
  return true;
}

bool TutorSystem::SellForHot() {
  if (!At(TutorStep::sellForHot)) return false;
  if (player->hotLevel > 0) return NextStep(), true;
  // The level cannot be above 0 after the check above, hence the fixed 0. A missing price becomes
  // 0, which a stock of zero money already meets, so the player is sent straight to the upgrade.
  const float price = NextPrice(playerConfig->freezeTime, 0).value_or(0.0f);
  Transform* button = upgradesScreen && upgradesScreen->upgradeHot ? &upgradesScreen->upgradeHot->transform() : nullptr;
  SellingRule(price, "Upgrade clothes for cold resistance", button);
  return true;
}

bool TutorSystem::SellForBag() {
  if (!At(TutorStep::sellForBag)) return false;
  if (player->capacityLevel > 0) return NextStep(), true;
  const float price = NextPrice(playerConfig->capacity, 0).value_or(0.0f);
  Transform* button =
      upgradesScreen && upgradesScreen->upgradeCapacity ? &upgradesScreen->upgradeCapacity->transform() : nullptr;
  SellingRule(price, "Upgrade <sprite=5> for capacity", button);
  return true;
}

// Done as soon as the fire at index 1 has any level. The 12 here and the 12 in the text below must
// be changed together.
bool TutorSystem::OpenSecondCampfire() {
  if (!At(TutorStep::openSecondCampFire)) return false;
  if (FireLevel(*game, 1) > 0) return NextStep(), true;
  if (player->Stock(ResourceType::wood) >= 12) {
    Text("Open second campfire");
    if (CampfireComponent* fire = Fire(*game, 1)) Point(&fire->transform());
  } else {
    SendToTree("Collect 12<sprite=1>");
  }
  return true;
}

// Despite the name, this step is about the second campfire and ends when that reaches level 2.
bool TutorSystem::OpenHouse() {
  if (!At(TutorStep::openHouse)) return false;
  if (FireLevel(*game, 1) >= 2) return NextStep(), true;
  Text("Upgrade second campfire");
  if (CampfireComponent* fire = Fire(*game, 1)) Point(&fire->transform());
  return true;
}

// Ends on the room's `cleared` flag, not on the heaps running out. The arrow goes to the first
// heap with health left. Without a room the step waits and writes no text.
bool TutorSystem::CleanRoom() {
  if (!At(TutorStep::cleanRoom)) return false;
  HouseRoomComponent* room = game->house && !game->house->rooms.empty() ? game->house->rooms[0].get() : nullptr;
  if (room && room->cleared) return NextStep(), true;
  if (!room) return true;
  for (const Ref<TrashComponent>& heap : room->trash) {
    if (!heap || heap->health <= 0) continue;
    Text("Clean the room");
    Point(&heap->transform());
    break;
  }
  return true;
}

bool TutorSystem::BuyBed() {
  if (!At(TutorStep::buyBed)) return false;
  // The purchase is read from the player record, where the first bed of the first room must differ
  // from None; the arrow's target comes from the scene.
  const bool bought = player->house && !player->house->rooms.empty() && player->house->rooms[0] &&
                      !player->house->rooms[0]->beds.empty() &&
                      player->house->rooms[0]->beds[0] != EnviromentLevelType::None;
  if (bought) return NextStep(), true;
  Text("Buy a bed");
  HouseRoomComponent* room = game->house && !game->house->rooms.empty() ? game->house->rooms[0].get() : nullptr;
  if (room && !room->beds.empty() && room->beds[0]) Point(&room->beds[0]->transform());
  return true;
}

// Searches the map backwards, from worker to the transform that is its key. The keys are const,
// and Point() takes a mutable pointer, hence the cast. Null when there is no first worker or it
// has no entry.
Transform* TutorSystem::WorkerTransform() const {
  if (game->workers.empty() || !game->workers[0]) return nullptr;
  const WorkerComponent* first = game->workers[0].get();
  for (const auto& [key, worker] : game->dictTransWorker)
    if (worker.get() == first) return const_cast<Transform*>(key);
  return nullptr;
}

// Works back from the goal: with bread go to the worker, with wheat only to the oven, with neither
// to the field. Done once the first worker's saved food is above 0.
bool TutorSystem::FeedWorker() {
  if (!At(TutorStep::feedWorker)) return false;
  if (!player->workers.empty() && player->workers[0] && player->workers[0]->food > 0) return NextStep(), true;
  if (player->Stock(ResourceType::bread) > 0) {
    Text("Feed worker");
    Point(WorkerTransform());
  } else if (player->Stock(ResourceType::wheat) > 0) {
    Text("get <sprite=3> to oven");
    if (oven) Point(&oven->transform());
  } else {
    Text("Cut wheat for <sprite=3>");
    if (firstWheat) Point(&firstWheat->transform());
  }
  return true;
}

bool TutorSystem::UpgradeHouse() {
  if (!At(TutorStep::upgradeHouse)) return false;
  if (HouseLevel(*player) >= 2) return NextStep(), true;
  Text("Upgrade house");
  if (game->house && game->house->toucher) Point(&game->house->toucher->transform());
  return true;
}

bool TutorSystem::OpenThirdCampFire() {
  if (!At(TutorStep::openThirdCampFire)) return false;
  if (SavedFireLevel(*player, 2) > 0) return NextStep(), true;
  Text("Open third campfire");
  if (CampfireComponent* fire = Fire(*game, 2)) Point(&fire->transform());
  return true;
}

bool TutorSystem::CollectStone() {
  if (!At(TutorStep::collectStone)) return false;
  // A level without any stone node also counts as done, so the tutorial does not wait for a stone
  // that cannot be cut.
  if (!firstStone || firstStone->health <= 0) return NextStep(), true;
  Text("Cut stone for <sprite=2>");
  Point(&firstStone->transform());
  return true;
}

bool TutorSystem::UpgradeHouse3() {
  if (!At(TutorStep::upgradeHouseLvl3)) return false;
  if (HouseLevel(*player) >= 3) return NextStep(), true;
  Text("Upgrade house");
  if (game->house && game->house->toucher) Point(&game->house->toucher->transform());
  return true;
}

// Gives text but no arrow, leaving the search to the player. Coming closer than 3 units to the
// fire at index 3 completes it.
bool TutorSystem::FindFourthCampfire() {
  if (!At(TutorStep::findFourthCampfire)) return false;
  CampfireComponent* fire = Fire(*game, 3);
  if (fire && game->Player &&
      glm::distance(game->Player->transform().position(), fire->transform().position()) < 3.0f)
    return NextStep(), true;
  Text("Find fourth campfire");
  return true;
}

bool TutorSystem::UpgradeFourthCampfire() {
  if (!At(TutorStep::upgradeFourthCampfire)) return false;
  // Any level above 0 is enough, so opening the fire completes the step.
  if (SavedFireLevel(*player, 3) > 0) return NextStep(), true;
  Text("Upgrade fourth campfire");
  return true;
}

// Only the step list and the references a level may assign are visited; the oven and the screens
// are looked up in OnInit.
void TutorSystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("steps", steps);
  f("trees", trees);
  f("traderBody", traderBody);
  f("upgrader", upgrader);
  f("firstWheat", firstWheat);
  f("firstStone", firstStone);
}
