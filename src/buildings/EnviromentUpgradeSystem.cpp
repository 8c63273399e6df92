// Opening the panel at a furnishing, buying it and opening the next ones of the room.
#include "buildings/EnviromentUpgradeSystem.h"

#include <optional>

#include "framework/PlumeauHelper.h"
#include "buildings/EnviromentUpgradeScreen.h"
#include "buildings/HouseComponent.h"
#include "buildings/HouseEnviromentComponent.h"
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

void EnviromentUpgradeSystem::OnInit() {
  screen = WireHousePanel(
      *this, engine().scene(), *game, [this](Transform& t) { Touched(t); }, [this](Transform& t) { UnTouched(t); },
      [this](EnviromentLevelType type) { UpgradeValue(type); });
}

void EnviromentUpgradeSystem::Touched(Transform& target) {
  HouseEnviromentComponent* found = game->dictTransEnviroment.Find(&target);
  if (found && found->upgrade == EnviromentLevelType::None) Show(*found);
}

void EnviromentUpgradeSystem::UnTouched(Transform& target) {
  if (!game->dictTransEnviroment.Find(&target)) return;
  if (screen) screen->Hide();
  env.reset();
}

void EnviromentUpgradeSystem::Show(HouseEnviromentComponent& target) {
  HouseComponent* house = game->house.get();
  const HouseRoomComponent* room = target.room.get();
  if (!house || !house->config || !room || !room->config) {
    Log::Error("HouseEnviromentComponent on '{}': its room, the room's config or the house's config is missing; it "
               "cannot be bought",
               target.gameObject().name);
    return;
  }
  const HouseConfig& factors = *house->config;
  if (!target.Price(EnviromentLevelType::Soft, factors)) {
    Log::Error("RoomConfig of '{}': the {} costs have no price for entry {}; '{}' cannot be bought",
               room->gameObject().name, EnumName(target.type), target.number, target.gameObject().name);
    return;
  }
  env = &target;
  if (screen)
    screen->Show(target.Name, [&](EnviromentLevelType grade) { return *target.Price(grade, factors); }, target.icons);
}

void EnviromentUpgradeSystem::UpgradeValue(EnviromentLevelType type) {
  HouseEnviromentComponent* current = env.get();
  HouseComponent* house = game->house.get();
  if (!current || !house || !house->config || !current->room || !current->room->room) return;
  const std::optional<float> price = current->Price(type, *house->config);
  if (!price || !TakeMoney(*player, *price)) return;
  if (screen) screen->Hide();
  Upgrade(type);
  HouseRoomComponent& room = *current->room;
  for (const Ref<HouseEnviromentComponent>& other : room.enviroments) {
    if (!other || other.get() == current || other->upgrade != EnviromentLevelType::None) continue;
    if (other->enviromentNumber - 1 == room.room->upgradesCount) other->SetOffered(true);
  }
  current->PreStart();
  engine().System<Audio>().Play(SoundEffect::Payment);
  env.reset();
  RequestSave();
}

void EnviromentUpgradeSystem::Upgrade(EnviromentLevelType type) {
  HouseEnviromentComponent* current = env.get();
  if (!current || !current->room || !current->room->room) return;
  RoomData& record = *current->room->room;
  std::vector<EnviromentLevelType>& list = HouseEnviromentComponent::ListOf(record, current->type);
  const size_t at = static_cast<size_t>(current->number);
  if (at < list.size()) list[at] = type;
  record.upgradesCount += 1;
  PlumeauHelper::Instance().CustomEvent("furniture", Pair("room", record.number + 1), Pair("object", current->type),
                                        Pair("upgrade_type", type));
}

void EnviromentUpgradeSystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("screen", screen);
  f("env", env);
}
