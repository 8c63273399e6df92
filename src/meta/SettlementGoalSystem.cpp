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
  if (!screen) screen = engine().scene().FindObjectOfType<TutorialScreen>(true);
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
  if (player->settlementWon) {
    if (!entered_) Victory();
    return;
  }
  player->settlementSeconds += engine().time().deltaTime();
  if (player->tutorialStep != TutorStep::end) return;

  std::vector<int32_t> fires;
  for (const Ref<CampfireComponent>& fire : game->campFires)
    if (fire && fire->data) fires.push_back(fire->data->level);
  const SettlementProgress progress = MeasureSettlement(goal_, fires, HouseLevel(*player));
  if (screen) {
    if (!screen->gameObject().activeSelf()) screen->gameObject().SetActive(true);
    if (screen->txt) screen->txt->text = progress.Text();
  }
  if (progress.met()) {
    // Saved before anything else: a quit from here on finds the victory in the record.
    player->settlementWon = true;
    RequestSave();
    Victory();
    return;
  }
  if (Transform* next = NextToRaise(); next && game->TutorialArrow && game->Player)
    game->TutorialArrow->Set(&game->Player->transform(), next, 2);
}

void SettlementGoalSystem::Victory() {
  entered_ = true;
  game->IsVictory = true;
  if (screen) screen->gameObject().SetActive(false);
  Tarvel::Bootstrap* bootstrap = Tarvel::Bootstrap::Instance();
  if (!bootstrap || !bootstrap->ChangeGameState(Tarvel::GameStateID::Result))
    Log::Error("SettlementGoalSystem on '{}': the settlement is won but there is no Result state to show it in",
               gameObject().name);
}

void SettlementGoalSystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("screen", screen);
}
