// Binding the scene's house to the saved record and into GameData.
#include "buildings/BindHouse.h"

#include "buildings/BedComponent.h"
#include "buildings/HouseComponent.h"
#include "buildings/HouseEnviromentComponent.h"
#include "buildings/HouseRoomComponent.h"
#include "buildings/TrashComponent.h"
#include "data/GameData.h"
#include "data/HouseConfig.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

// Joins the scene's house to the player's saved one, so that the component, its rooms and the save
// work on one shared HouseData. Adoption only fills an empty save; binding then settles which
// record counts, hands each room its part by number, shows the saved level and fills GameData's
// lookups by transform. The house's own PreStart comes last, when records and lookups are in
// place.
void AdoptSceneHouse(PlayerData& player, Scene& scene) {
  // A record that holds a house keeps it, whatever its FirstLaunch says: the first-launch pass
  // completes a record and never replaces what it holds.
  if (player.house) return;
  if (HouseComponent* house = scene.FindObjectOfType<HouseComponent>(true)) player.house = house->house;
}

// GameData.house is assigned even when nothing was found, so it then holds null and the function
// stops after logging. Below that point the house exists, but its config and the entries of its
// lists may still be null and are tested one by one.
void BindHouse(GameData& game, PlayerData& player, Scene& scene) {
  HouseComponent* house = scene.FindObjectOfType<HouseComponent>(true);
  game.house = house;
  if (house) house->game = &game;
  if (!house) {
    Log::Error("FinalizeLoading: the level has no HouseComponent; there is no house to open");
    return;
  }
  if (house->config)
    for (size_t row = 0; row < house->config->levels.size(); ++row)
      if (house->config->levels[row].HasNegativePrice())
        Log::Error("HouseConfig: the price of level row {} is below 0; that part of it is free", row);
  // The order of preference is the saved record, then the one the scene carries, then a fresh
  // default one, so the dereference below is valid.
  if (!player.house) player.house = house->house ? house->house : std::make_shared<HouseData>();
  house->house = player.house;
  HouseData& record = *player.house;
  for (const Ref<HouseRoomComponent>& ref : house->rooms) {
    if (!ref) continue;
    HouseRoomComponent& room = *ref;
    room.house = player.house;
    // Cleared first, so that a room without a match ends up empty instead of keeping a record from
    // the scene. The first saved entry with the room's number wins.
    room.room.reset();
    for (const std::shared_ptr<RoomData>& saved : record.rooms)
      if (saved && saved->number == room.number) {
        room.room = saved;
        break;
      }
    if (!room.room)
      Log::Error("FinalizeLoading: the saved house has no record of room {} ('{}'); the room stays empty", room.number,
                 room.gameObject().name);
  }
  // Level 0 skips this call, while FirstUpgrade runs for every record.
  if (record.level > 0) house->Upgrade(true, false);
  house->FirstUpgrade();
  for (const Ref<HouseEnviromentComponent>& env : house->enviroments)
    if (env && !game.dictTransEnviroment.Add(env->transform(), *env))
      Log::Error("FinalizeLoading: the furnishing '{}' is listed twice", env->gameObject().name);
  for (const Ref<BedComponent>& bed : house->beds)
    if (bed && !game.dictTransBed.Add(bed->transform(), *bed))
      Log::Error("FinalizeLoading: the bed '{}' is listed twice", bed->gameObject().name);
  for (const Ref<TrashComponent>& heap : house->trash)
    if (heap && !game.dictTransTrash.Add(heap->transform(), *heap))
      Log::Error("FinalizeLoading: the trash heap '{}' is listed twice", heap->gameObject().name);
  house->PreStart();
}
