// The enumerations' names and numbers: content files and saves store the names, labels use
// the resource numbers as icon numbers, so both must stay as shipped.
#include "data/Enums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks that value i is named names[i], and that each name reads back as its value.
template <class E>
void ExpectNamesInOrder(const std::vector<std::string>& names) {
  ASSERT_EQ(EnumEntries<E>().size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const E value = static_cast<E>(i);
    EXPECT_EQ(EnumName(value), names[i]);
    EXPECT_EQ(EnumFromName<E>(names[i]), value) << names[i];
  }
}

}  // namespace

TEST(EnumsTest, NamesRoundTripAtTheirShippedNumbers) {
  ExpectNamesInOrder<ResourceType>({"money", "wood", "stone", "wheat", "bread"});
  ExpectNamesInOrder<EnviromentLevelType>({"None", "Soft", "Reward", "Hard"});
  ExpectNamesInOrder<EnviromentType>(
      {"window", "chair", "table", "wardrobe", "bedside", "recreation"});
  ExpectNamesInOrder<OrderType>({"Harvest", "Hungry", "Storage", "Wait", "Loot"});
  ExpectNamesInOrder<TutorStep>({"upgradeFirstCampfire", "sellForHot", "sellForBag",
                                 "openSecondCampFire", "openHouse", "cleanRoom", "buyBed",
                                 "feedWorker", "upgradeHouse", "openThirdCampFire",
                                 "collectStone", "upgradeHouseLvl3", "findFourthCampfire",
                                 "upgradeFourthCampfire", "end"});
  ExpectNamesInOrder<AchievementType>({"Money", "RunDistance"});
}

TEST(EnumsTest, UnknownNamesAndNumbersAreNotMistakenForValues) {
  EXPECT_EQ(EnumFromName<ResourceType>("Wood"), std::nullopt) << "names are case-sensitive";
  EXPECT_EQ(EnumFromName<TutorStep>(""), std::nullopt);
  EXPECT_EQ(EnumName(static_cast<ResourceType>(9)), "9");
}
