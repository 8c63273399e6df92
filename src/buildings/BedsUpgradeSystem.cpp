// Opening the panel at a bed and buying it.
#include "buildings/BedsUpgradeSystem.h"

#include <optional>

#include "framework/PlumeauHelper.h"
#include "buildings/BedComponent.h"
#include "buildings/EnviromentUpgradeScreen.h"
#include "buildings/HouseComponent.h"
#include "buildings/HousePanelWiring.h"
#include "buildings/HousePurchase.h"
#include "buildings/HouseRoomComponent.h"
#include "data/GameData.h"
#include "data/HouseConfig.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/audio/Audio.h"
#include "framework/PlumeauHelper.h"

void BedsUpgradeSystem::OnInit() {
  screen = WireHousePanel(
      *this, engine().scene(), *game, [this](Transform& t) { Touched(t); }, [this](Transform& t) { UnTouched(t); },
      [this](EnviromentLevelType type) { UpgradeValue(type); });
}

void BedsUpgradeSystem::Touched(Transform& target) {
  BedComponent* found = game->dictTransBed.Find(&target);
  if (found && found->upgrade == EnviromentLevelType::None) Show(*found);
}

void BedsUpgradeSystem::UnTouched(Transform& target) {
  if (!game->dictTransBed.Find(&target)) return;
  if (screen) screen->Hide();
  bed.reset();
}

void BedsUpgradeSystem::Show(BedComponent& target) {
  HouseComponent* house = game->house.get();
  const HouseRoomComponent* room = target.room.get();
  if (!house || !house->config || !room || !room->config) {
    Log::Error("BedComponent on '{}': its room, the room's config or the house's config is missing; it cannot be "
               "bought",
               target.gameObject().name);
    return;
  }
  const HouseConfig& factors = *house->config;
  if (!target.Price(EnviromentLevelType::Soft, factors)) {
    Log::Error("RoomConfig of '{}': 'bedsCosts' has no price for bed {}; it cannot be bought", room->gameObject().name,
               target.number);
    return;
  }
  bed = &target;
  if (screen) screen->Show("BED", [&](EnviromentLevelType grade) { return *target.Price(grade, factors); }, target.icons);
}

void BedsUpgradeSystem::UpgradeValue(EnviromentLevelType type) {
  BedComponent* current = bed.get();
  HouseComponent* house = game->house.get();
  if (!current || !house || !house->config || !current->room || !current->room->room) return;
  const std::optional<float> price = current->Price(type, *house->config);
  if (!price || !TakeMoney(*player, *price)) return;
  if (screen) screen->Hide();
  HouseRoomComponent& room = *current->room;
  auto& beds = room.room->beds;
  const size_t at = static_cast<size_t>(current->number);
  if (at < beds.size()) beds[at] = type;
  if (current->number == 0 && room.beds.size() > 1 && room.beds[1]) room.beds[1]->SetOffered(true);
  current->PreStart();
  engine().System<Audio>().Play(SoundEffect::Payment);
  PlumeauHelper::Instance().CustomEvent("furniture", Pair("room", room.room->number + 1), Pair("object", "bed"),
                                        Pair("upgrade_type", type));
  bed.reset();
  RequestSave();
}

void BedsUpgradeSystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("screen", screen);
  f("bed", bed);
}
