// The settlement's goal on the banner, its arrow, its tally and its victory.
#include "meta/SettlementGoalSystem.h"

#include <algorithm>
#include <vector>

#include "buildings/CampfireComponent.h"
#include "buildings/HouseComponent.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Signals.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/Bootstrap.h"
#include "meta/SettlementGoalScreen.h"
#include "meta/SettlementProgress.h"
#include "player/PlayerComponent.h"
#include "player/ResourceComponent.h"
#include "player/SignalHarvest.h"
#include "player/TriggerListenerComponent.h"
#include "tutorial/TutorialArrowComponent.h"
#include "tutorial/TutorialScreen.h"

namespace {
int32_t HouseLevel(const PlayerData& player) { return player.house ? player.house->level : 0; }

// A goal past a building's top level could never be met; one below 1 would be met at once.
int32_t GoalLevel(int32_t level, int32_t top, const char* field) {
  if (level >= 1 && level <= top) return level;
  const int32_t used = std::clamp(level, 1, top);
  Log::Error("GameConfig: 'settlementGoal.{}' is {}; expected 1 to {}; the goal uses {}", field, level, top, used);
  return used;
}
}  // namespace

void SettlementGoalSystem::OnInit() {
  goal_.campfireLevel = GoalLevel(config->settlementGoal.campfireLevel, CampfireComponent::kTopLevel, "campfireLevel");
  goal_.houseLevel = GoalLevel(config->settlementGoal.houseLevel, HouseComponent::kTopLevel, "houseLevel");
  if (!screen) screen = engine().scene().FindObjectOfType<SettlementGoalScreen>(true);
  tutorialScreen_ = engine().scene().FindObjectOfType<TutorialScreen>(true);
  if (!screen) Log::Error("SettlementGoalSystem on '{}': the scene has no SettlementGoalScreen; the goal is not shown", gameObject().name);
  // Made after the level bound the tutorial's arrow, so that it is not taken for that one.
  if (arrowPrefab) arrow = &engine().Instantiate(*arrowPrefab);
  else Log::Error("SettlementGoalSystem on '{}': 'arrowPrefab' is not set; no arrow leads to the goal", gameObject().name);
  Signals::Get<SignalHarvest>().AddListener(*this, [this](ResourceComponent* node, int32_t count) {
    if (node && count > 0) player->settlementGathered[node->type] += static_cast<float>(count);
  });
}

Transform* SettlementGoalSystem::NextToRaise() const {
  const SettlementGoal& goal = goal_;
  Transform* best = nullptr;
  int32_t bestLevel = INT32_MAX;
  for (const Ref<CampfireComponent>& fire : game->campFires) {
    if (!fire || !fire->data) continue;
    const int32_t level = fire->data->level;
    if (level >= goal.campfireLevel || (level <= 0 && !fire->PrerequisiteMet(*player))) continue;
    if (level < bestLevel) bestLevel = level, best = &fire->transform();
  }
  // The house is raised in its feeding zone, which it has from its opening (level 1) on.
  const int32_t house = HouseLevel(*player);
  if (house > 0 && house < goal.houseLevel && house < bestLevel && game->house && game->house->toucher)
    best = &game->house->toucher->transform();
  return best;
}

void SettlementGoalSystem::OnUpdate() {
  if (arrow) arrow->Set(nullptr, nullptr, 2);
  if (player->settlementWon) {
    if (!entered_) Victory();
  } else {
    player->settlementSeconds += engine().time().deltaTime();
  }
  // The banner takes the tutorial's place once the tutorial has put its own away.
  const bool tutorialShown = tutorialScreen_ && tutorialScreen_->gameObject().activeInHierarchy();
  if (player->settlementWon || player->tutorialStep != TutorStep::end || tutorialShown) {
    Show(false);
    if (arrow) arrow->Upd();
    return;
  }
  std::vector<int32_t> fires;
  for (const Ref<CampfireComponent>& fire : game->campFires)
    if (fire && fire->data) fires.push_back(fire->data->level);
  const SettlementProgress progress = MeasureSettlement(goal_, fires, HouseLevel(*player));
  Show(true);
  if (screen && screen->txt) screen->txt->text = progress.Text();
  if (progress.met()) {
    // Saved before anything else: a quit from here on finds the victory in the record.
    player->settlementWon = true;
    RequestSave();
    Show(false);
    Victory();
  } else if (Transform* next = NextToRaise(); next && arrow && game->Player) {
    arrow->Set(&game->Player->transform(), next, 2);
  }
  if (arrow) arrow->Upd();
}

void SettlementGoalSystem::Show(bool shown) {
  if (screen && screen->gameObject().activeSelf() != shown) screen->gameObject().SetActive(shown);
}

void SettlementGoalSystem::Victory() {
  entered_ = true;
  game->IsVictory = true;
  Tarvel::Bootstrap* bootstrap = Tarvel::Bootstrap::Instance();
  if (!bootstrap || !bootstrap->ChangeGameState(Tarvel::GameStateID::Result))
    Log::Error("SettlementGoalSystem on '{}': the settlement is won but there is no Result state to show it in",
               gameObject().name);
}

void SettlementGoalSystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("screen", screen);
  f("arrowPrefab", arrowPrefab);
}
