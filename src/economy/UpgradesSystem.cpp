// Upgrade stands, the side arrow's switch, and the levels applied to the character.
#include "economy/UpgradesSystem.h"

#include <vector>

#include "buildings/CleanerComponent.h"
#include "buildings/UpgradesComponent.h"
#include "data/CostEffect.h"
#include "data/Enums.h"
#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "economy/SignalSetParams.h"
#include "economy/UpgradeButton.h"
#include "economy/UpgradesScreen.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "framework/Bootstrap.h"
#include "player/CharFreezingComponent.h"
#include "player/HarvesterComponent.h"
#include "player/PlayerClothComponent.h"
#include "player/PlayerComponent.h"
#include "player/TriggerListenerComponent.h"
#include "ui/SideArrowScreen.h"
#include "world/CameraPointComponent.h"

namespace {

// The row of `level`, or null (logged) when the table has none.
const CostEffect* Row(const std::vector<CostEffect>& table, int level, const char* name) {
  if (level >= 0 && static_cast<size_t>(level) < table.size()) return &table[static_cast<size_t>(level)];
  Log::Error("PlayerConfig: '{}' has {} rows, none for level {}; give every upgrade table four rows", name,
             table.size(), level);
  return nullptr;
}

}  // namespace

void UpgradesSystem::OnInit() {
  Scene& scene = engine().scene();
  screen = scene.FindObjectOfType<UpgradesScreen>(true);
  if (screen) screen->PreStart(*player, *playerConfig, *game);
  else Log::Error("UpgradesSystem on '{}': the scene has no UpgradesScreen; no upgrade can be bought. Add it to the canvas", gameObject().name);

  game->upgradeHouses.clear();
  for (UpgradesComponent* stand : scene.FindObjectsOfType<UpgradesComponent>(true)) {
    game->upgradeHouses.push_back(stand);
    if (!game->dictTransUpgrader.Add(stand->transform(), *stand))
      Log::Error("UpgradesComponent on '{}' is listed twice in GameData.dictTransUpgrader", stand->gameObject().name);
    if (!stand->toucher) {
      Log::Error("UpgradesComponent on '{}': toucher (its contact relay) is not set; the player cannot buy upgrades there",
                 stand->gameObject().name);
      continue;
    }
    stand->toucher->TriggerEnterEvent2.AddListener(*this, [this](Transform& target, Transform& at) { Touched(target, at); });
    stand->toucher->TriggerExitEvent.AddListener(*this, [this](Transform& target) { UnTouched(target); });
  }
  if (game->upgradeHouses.empty()) Log::Error("UpgradesSystem on '{}': the level has no upgrade stand", gameObject().name);

  Signals::Get<SignalSetParams>().AddListener(*this, [this] { SetParams(); });
  SetParams();

  if (!screen || !screen->sideArrow) return;
  Camera* camera = game->cam ? game->cam->camera.get() : nullptr;
  Transform* centre = game->Player ? &game->Player->transform() : nullptr;
  Transform* first = game->upgradeHouses.empty() ? nullptr : &game->upgradeHouses.front()->transform();
  if (!camera || !centre) Log::Error("UpgradesSystem on '{}': the game camera or the player is missing; the stand's side arrow stays hidden", gameObject().name);
  screen->sideArrow->PreStart(camera, centre, first);
}

void UpgradesSystem::SetParams() {
  PlayerComponent* character = game->Player.get();
  if (!character) {
    Log::Error("UpgradesSystem on '{}': GameData.Player is not set; the upgrade levels reach no character", gameObject().name);
  } else {
    if (CharFreezingComponent* freezing = character->freezing.get()) {
      if (const CostEffect* row = Row(playerConfig->freezeTime, player->hotLevel, "freezeTime")) {
        freezing->freezeTime = row->effect;
        freezing->freezeTimer = freezing->freezeTime;
        freezing->freezed = false;
      }
    }
    if (const CostEffect* row = Row(playerConfig->harvestRate, player->harvestLevel, "harvestRate")) {
      if (HarvesterComponent* harvester = character->harvester.get()) harvester->cd = row->effect;
      if (CleaningTool* cleaner = character->cleaner.get()) cleaner->cd = row->effect;
    }
    if (PlayerClothComponent* cloth = character->cloth.get())
      cloth->Set(player->hotLevel, player->harvestLevel, player->speedLevel, player->capacityLevel);
  }
  if (screen) screen->Costs();
  if (Tarvel::Bootstrap* bootstrap = Tarvel::Bootstrap::Instance()) bootstrap->SaveGame();
}

bool UpgradesSystem::IsPlayer(const Transform& target) const {
  return game->Player && &game->Player->transform() == &target;
}

void UpgradesSystem::Touched(Transform& target, Transform& upgrader) {
  if (!IsPlayer(target) || !screen) return;
  UpgradesComponent* stand = game->dictTransUpgrader.Find(&upgrader);
  if (stand && stand->hot) screen->Show();
}

void UpgradesSystem::UnTouched(Transform& target) {
  if (IsPlayer(target) && screen) screen->Hide();
}

bool UpgradesSystem::AnythingAffordable() const {
  const PlayerData& p = *player;
  const float money = p.Stock(ResourceType::money);
  const PlayerConfig& c = *playerConfig;
  const std::pair<int, const std::vector<CostEffect>*> upgrades[] = {
      {p.harvestLevel, &c.harvestRate}, {p.hotLevel, &c.freezeTime}, {p.speedLevel, &c.moveSpeed}, {p.capacityLevel, &c.capacity}};
  for (const auto& [level, table] : upgrades) {
    const int next = level + 1;
    if (level < 0 || level > UpgradeButton::kTopLevel - 1 || static_cast<size_t>(next) >= table->size()) continue;
    if (money >= (*table)[static_cast<size_t>(next)].cost) return true;
  }
  return false;
}

void UpgradesSystem::OnUpdate() {
  if (screen && screen->sideArrow) screen->sideArrow->work = AnythingAffordable();
}

void UpgradesSystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("screen", screen);
}
