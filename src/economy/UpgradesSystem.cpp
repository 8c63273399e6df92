// Upgrade stands, the side arrow's switch, and the levels applied to the character.
#include "economy/UpgradesSystem.h"

#include <optional>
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
#include "engine/SetupCheck.h"
#include "player/CharFreezingComponent.h"
#include "player/HarvesterComponent.h"
#include "player/PlayerClothComponent.h"
#include "player/PlayerComponent.h"
#include "ui/SideArrowScreen.h"

namespace {

// The row of `level`, or null (logged) when the table has none.
const CostEffect* Row(const std::vector<CostEffect>& table, int level, const char* name) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (level >= 0 && static_cast<size_t>(level) < table.size()) return &table[static_cast<size_t>(level)];
  Log::Error("PlayerConfig: '{}' has {} rows, none for level {}; give every upgrade table four rows", name,
             table.size(), level);
  // SetParams skips a null row, so the character keeps the value it had.
  return nullptr;
}

}  // namespace

void UpgradesSystem::OnInit() {
  screen = engine().scene().FindObjectOfType<UpgradesScreen>(true);
  // Must precede the first SetParams below: without its records the screen's Costs returns at once
  // and no price is set.
  if (screen) screen->PreStart(*player, *playerConfig, *game);
  else Log::Error("UpgradesSystem on '{}': the scene has no UpgradesScreen; no upgrade can be bought. Add it to the canvas", gameObject().name);
  const Names names{"UpgradesComponent", "GameData.dictTransUpgrader", "the player cannot buy upgrades there",
                    "upgrade stand", "the stand's side arrow"};
  BindStands(names);

  // The listener serves later purchases; the direct call after it applies the levels the player
  // already has at the start.
  Signals::Get<SignalSetParams>().AddListener(*this, [this] { SetParams(); });
  SetParams();

  BindSideArrow(names);
}

// Applies the levels afresh on each call, whichever upgrade was bought. The moveSpeed and capacity
// rows are not read here; those two levels reach only the outfit.
void UpgradesSystem::SetParams() {
  PlayerComponent* character = game->Player.get();
  if (Expect(character != nullptr, *this, "GameData.Player is not set; the upgrade levels reach no character")) {
    if (CharFreezingComponent* freezing = character->freezing.get()) {
      if (const CostEffect* row = Row(playerConfig->freezeTime, player->hotLevel, "freezeTime")) {
        freezing->freezeTime = row->effect;
        // The timer is refilled and the freeze lifted on each call, so buying any of the upgrades
        // also thaws the character.
        freezing->freezeTimer = freezing->freezeTime;
        freezing->freezed = false;
      }
    }
    if (const CostEffect* row = Row(playerConfig->harvestRate, player->harvestLevel, "harvestRate")) {
      // One harvestRate row sets both tools, so they keep the same `cd`.
      if (HarvesterComponent* harvester = character->harvester.get()) harvester->cd = row->effect;
      if (CleaningTool* cleaner = character->cleaner.get()) cleaner->cd = row->effect;
    }
    if (PlayerClothComponent* cloth = character->cloth.get())
      cloth->Set(player->hotLevel, player->harvestLevel, player->speedLevel, player->capacityLevel);
  }
  // Outside the character check, so prices are refreshed and a save is requested even when no
  // character is set.
  if (screen) screen->Costs();
  RequestSave();
}

bool UpgradesSystem::AnythingAffordable() const {
  const PlayerData& p = *player;
  const float money = p.Stock(ResourceType::money);
  const PlayerConfig& c = *playerConfig;
  const std::pair<int, const std::vector<CostEffect>*> upgrades[] = {
      {p.harvestLevel, &c.harvestRate}, {p.hotLevel, &c.freezeTime}, {p.speedLevel, &c.moveSpeed}, {p.capacityLevel, &c.capacity}};
  // An upgrade without a next price yields an empty optional and is passed over. The `>=` matches
  // Buy, which refuses only when money is below the price: 30 money for a price of 30 counts as
  // affordable.
  for (const auto& [level, table] : upgrades)
    if (const std::optional<float> price = NextPrice(*table, level); price && money >= *price) return true;
  return false;
}

void UpgradesSystem::OnUpdate() {
  // Tested each frame rather than on the signal, so money earned between purchases switches the
  // arrow too.
  if (screen && screen->sideArrow) screen->sideArrow->work = AnythingAffordable();
}
