// PrintCase: gtest finds the printers of named cases and of named enumerations (global and
// Tarvel's), and CaseName makes a valid, readable test name of any label.
#include "support/PrintCase.h"

#include <gtest/gtest.h>

#include "data/Enums.h"
#include "framework/GameStateID.h"

namespace {

struct ACase : test_support::NamedCase {
  int number;
};

TEST(PrintCase, CasesAndEnumerationsPrintAsTheirNames) {
  EXPECT_EQ(::testing::PrintToString(ACase{"two logs", 2}), "two logs");
  EXPECT_EQ(::testing::PrintToString(ResourceType::wood), "wood");
  EXPECT_EQ(::testing::PrintToString(Tarvel::GameStateID::Game), "Game");
  EXPECT_EQ(::testing::PrintToString(static_cast<ResourceType>(99)), "99") << "a value without a name shows its number";
}

TEST(PrintCase, CaseNameMakesATestNameOfAnyLabel) {
  struct Label {
    const char* label;
    const char* name;
  };
  for (const Label& l : {Label{"a fixed level wins over the player's", "AFixedLevelWinsOverThePlayers"},
                         Label{"Level_1", "Level_1"}, Label{"x / y: 2.5", "XY25"}, Label{"", "Unnamed"}})
    EXPECT_EQ(test_support::TestNameFrom(l.label), l.name) << l.label;
  EXPECT_EQ(test_support::CaseName()(::testing::TestParamInfo<ResourceType>(ResourceType::stone, 0)), "Stone");
  EXPECT_EQ(test_support::CaseName()(::testing::TestParamInfo<ACase>(ACase{"bag is full", 1}, 3)), "BagIsFull");
  EXPECT_EQ(test_support::CaseName()(::testing::TestParamInfo<const char*>("Level_2", 0)), "Level_2");
}

}  // namespace
