// The configuration assets as the content loader sees them: created by their registered name,
// with the defaults a new asset receives, reached through the reflected field names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/AchievementConfig.h"
#include "data/DataTypes.h"
#include "data/GameConfig.h"
#include "engine/Reflection.h"
#include "engine/TypeRegistry.h"

namespace {

// The number a reflected field holds, by name; fails the test if there is no such field.
double NumberField(Object& asset, const std::string& name) {
  // Each slot pairs a field's name with a type descriptor and a pointer to its value; the scan
  // returns at the first matching name, so only a pass without a match reaches the failure after
  // the loop.
  for (const FieldSlot& slot : CollectFields(asset)) {
    if (slot.name != name) continue;
    // All kinds are widened to double so that one table can hold floats, integers, flags and list
    // lengths: false and an empty list both read as 0.
    switch (slot.type->kind) {
      case FieldKind::Float: return slot.type->getFloat(slot.value);
      case FieldKind::Int:
      case FieldKind::Bool: return static_cast<double>(slot.type->getInt(slot.value));
      case FieldKind::List: return static_cast<double>(slot.type->size(slot.value));
      // ADD_FAILURE does not leave the function, so a number must still be returned; the test has
      // failed even where 0 happens to be the expected value.
      default: ADD_FAILURE() << name << " is not a number or a list"; return 0;
    }
  }
  ADD_FAILURE() << "no field " << name;
  return 0;
}

struct DefaultCase {
  std::string asset;
  std::string field;
  double value;  // for a list: its length
};

}  // namespace

TEST(ConfigAssetsTest, NewAssetsHaveTheirDefaults) {
  // The lookups below find types by name in the registry, so registration comes first; this also
  // lets the test run on its own.
  RegisterDataTypes();
  // These are the values of a newly created asset, not the shipped ones: WorkersConfig.feedTime is
  // 60 here and 90 in its shipped file.
  const std::vector<DefaultCase> cases = {
      {"ResourcesConfig", "woodHealth", 4},
      {"ResourcesConfig", "woodResesCount", 6},
      {"ResourcesConfig", "stoneRespawnTimeInHot", 240},
      {"ResourcesConfig", "cornHealth", 2},
      {"ResourcesConfig", "cornRespawnTimeInHot", 40},
      {"PlayerConfig", "freezeReduceSpeed", 0.5},
      {"PlayerConfig", "capacity", 0},
      {"TraderConfig", "woodCost", 0.5},
      {"TraderConfig", "stoneCost", 0.75},
      {"TraderConfig", "breadCost", 1},
      {"WorkersConfig", "inventoryCount", 2},
      {"WorkersConfig", "storageCapacity", 27},
      {"WorkersConfig", "feedTime", 60},
      {"WorkersConfig", "freezeTime", 3},
      {"CampFireConfig", "campfireReq", -1},
      {"CampFireConfig", "campfireReqLevel", 1},
      {"CampFireConfig", "availableAtStart", 0},
      {"HouseConfig", "middlePriceCoeff", 2},
      {"HouseConfig", "priceyPriceCoeff", 4},
      {"RoomConfig", "houseLevelNeed", 1},
      {"RoomConfig", "trashHealth", 0},
      {"GameConfig", "achievements", 0},
  };
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(c.asset + "." + c.field);
    const RegisteredType* type = TypeRegistry::Instance().Find(c.asset);
    // The fatal form ends the whole test, leaving later rows unchecked, because the next line
    // would dereference null.
    ASSERT_NE(type, nullptr) << "not registered";
    ASSERT_FALSE(type->isComponent);
    std::unique_ptr<Object> asset = type->create();
    // Float fields are compared after widening, so an expected fraction must be exact in binary:
    // 0.5 and 0.75 are, while 0.1f widens to about 0.1000000015 and would not match 0.1.
    EXPECT_DOUBLE_EQ(NumberField(*asset, c.field), c.value);
  }
}

TEST(ConfigAssetsTest, AchievementDefinitionsDefaultToOneDayAndThreeDigits) {
  AchievementConfig config;
  EXPECT_EQ(config.type, AchievementType::Money);
  EXPECT_EQ(config.DaysCooldown, 1);
  EXPECT_EQ(config.valueRoundToDigits, 3);
  EXPECT_EQ(config.rewardRoundToDigits, 3);
  EXPECT_FALSE(config.endless);
  EXPECT_TRUE(config.value.empty() && config.reward.empty());
}

// The achievement lists are records held by value: a copy of the asset owns its own list.
TEST(ConfigAssetsTest, GameConfigCopiesItsDefinitionLists) {
  GameConfig src;
  AchievementConfig money;
  money.Name = "Rich";
  money.value = {100, 500};
  money.reward = {10, 50};
  src.dailyQuests.push_back(money);
  // Only the stored copy changes type; `money` keeps the default Money, and so does the
  // achievement pushed next.
  src.dailyQuests.back().type = AchievementType::RunDistance;
  src.achievements.push_back(money);

  GameConfig dst;
  // The callback hands back each Object pointer as it came, so no reference is redirected during
  // the copy.
  CopyFields(dst, src, [](Object* o) { return o; });
  ASSERT_EQ(dst.achievements.size(), 1u);
  ASSERT_EQ(dst.dailyQuests.size(), 1u);
  EXPECT_EQ(dst.achievements[0].Name, "Rich");
  EXPECT_EQ(dst.achievements[0].reward, (std::vector<float>{10, 50}));
  EXPECT_EQ(dst.dailyQuests[0].type, AchievementType::RunDistance);
}
