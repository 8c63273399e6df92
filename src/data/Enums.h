// The small enumerations shared by the game's records, configuration and systems.
// Their names are what content files, the save and the preference keys store, so a value's
// name never changes once shipped.
#pragma once

#include <cstdint>

#include "engine/EnumNames.h"

// A kind of resource; the numbers double as the rich-text icon numbers of labels.
enum class ResourceType : int32_t { money = 0, wood = 1, stone = 2, wheat = 3, bread = 4 };
ENUM_NAMES(ResourceType, money, wood, stone, wheat, bread)

// The upgrade level of one bed or furnishing.
enum class EnviromentLevelType : int32_t { None = 0, Soft = 1, Reward = 2, Hard = 3 };
ENUM_NAMES(EnviromentLevelType, None, Soft, Reward, Hard)

// The kind of a furnishing in a room.
enum class EnviromentType : int32_t {
  window = 0,
  chair = 1,
  table = 2,
  wardrobe = 3,
  bedside = 4,
  recreation = 5,
};
ENUM_NAMES(EnviromentType, window, chair, table, wardrobe, bedside, recreation)

// A worker's current order.
enum class OrderType : int32_t { Harvest = 0, Hungry = 1, Storage = 2, Wait = 3, Loot = 4 };
ENUM_NAMES(OrderType, Harvest, Hungry, Storage, Wait, Loot)

// The tutorial's steps, in the order the player meets them.
enum class TutorStep : int32_t {
  upgradeFirstCampfire = 0,
  sellForHot = 1,
  sellForBag = 2,
  openSecondCampFire = 3,
  openHouse = 4,
  cleanRoom = 5,
  buyBed = 6,
  feedWorker = 7,
  upgradeHouse = 8,
  openThirdCampFire = 9,
  collectStone = 10,
  upgradeHouseLvl3 = 11,
  findFourthCampfire = 12,
  upgradeFourthCampfire = 13,
  end = 14,
};
ENUM_NAMES(TutorStep, upgradeFirstCampfire, sellForHot, sellForBag, openSecondCampFire, openHouse,
           cleanRoom, buyBed, feedWorker, upgradeHouse, openThirdCampFire, collectStone,
           upgradeHouseLvl3, findFourthCampfire, upgradeFourthCampfire, end)

// What an achievement or daily quest measures. The name forms the preference keys of its level.
enum class AchievementType : int32_t { Money = 0, RunDistance = 1 };
ENUM_NAMES(AchievementType, Money, RunDistance)
