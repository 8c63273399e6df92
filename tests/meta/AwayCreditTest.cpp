// The workers' credit for an absence measured on the network clock: what counts as an absence
// (a mark, a clock that only moves forward, a plausible span less the time the game ran without
// a network time), the cap in hours, the storage pile's room, and the panel's text.
#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "data/SettlementConfig.h"
#include "meta/AwayCredit.h"
#include "support/PrintCase.h"

namespace meta_test {
namespace {

constexpr int64_t kNow = 1'800'000'000;  // network seconds
constexpr int64_t kHour = 3600;

struct CreditCase : test_support::NamedCase {
  AwayCreditInput input;
  double seconds;  // the absence counted
  float wood, stone;
};

class AwayCreditCases : public testing::TestWithParam<CreditCase> {};

TEST_P(AwayCreditCases, CreditsOnlyAPlausibleAbsenceWithinTheCapAndTheRoom) {
  const CreditCase& c = GetParam();
  AwayCreditConfig config;  // 3 hours; 40 wood and 16 stone a worker-hour
  const AwayCreditResult result = ComputeAwayCredit(config, c.input);
  auto amount = [&](ResourceType type) {
    auto it = result.gathered.find(type);
    return it == result.gathered.end() ? 0.0f : it->second;
  };
  EXPECT_EQ(amount(ResourceType::wood), c.wood);
  EXPECT_EQ(amount(ResourceType::stone), c.stone);
  if (c.wood + c.stone > 0) {
    EXPECT_DOUBLE_EQ(result.seconds, c.seconds);
  }
  EXPECT_EQ(result.empty(), c.wood + c.stone == 0);
  EXPECT_LE(static_cast<size_t>(c.wood + c.stone), c.input.storageRoom);
}

INSTANTIATE_TEST_SUITE_P(
    Absences, AwayCreditCases,
    testing::Values(
        CreditCase{{"one hour, three workers"}, {kNow - kHour, 0, kNow, 3, 10000}, 3600, 120, 48},
        CreditCase{{"half an hour less the ten minutes played offline"}, {kNow - 1800, 600, kNow, 3, 10000}, 1200, 40, 16},
        CreditCase{{"a day is capped at three hours"}, {kNow - 24 * kHour, 0, kNow, 2, 10000}, 3 * 3600, 240, 96},
        CreditCase{{"no mark yet: a first start"}, {0, 0, kNow, 3, 10000}, 0, 0, 0},
        CreditCase{{"a clock that went back"}, {kNow + 600, 0, kNow, 3, 10000}, 0, 0, 0},
        CreditCase{{"a mark far in the future"}, {kNow + 40 * 365 * 24 * kHour, 0, kNow, 3, 10000}, 0, 0, 0},
        CreditCase{{"a mark from a clock years behind"}, {kNow - 5 * 365 * 24 * kHour, 0, kNow, 3, 10000}, 0, 0, 0},
        CreditCase{{"played offline for longer than the span"}, {kNow - 600, 900, kNow, 3, 10000}, 0, 0, 0},
        CreditCase{{"no fed worker"}, {kNow - kHour, 0, kNow, 0, 10000}, 0, 0, 0},
        CreditCase{{"a full storage pile"}, {kNow - kHour, 0, kNow, 3, 0}, 0, 0, 0},
        CreditCase{{"room for 28 of 168: each kind in proportion"}, {kNow - kHour, 0, kNow, 3, 28}, 3600, 20, 8},
        CreditCase{{"two minutes bring a unit of wood and no whole stone"}, {kNow - 120, 0, kNow, 1, 10000}, 120, 1, 0}),
    test_support::CaseName());

TEST(AwayCredit, ThePanelNamesTheWorkersAndWhatTheyGathered) {
  EXPECT_EQ(AwayCreditText(3, {{ResourceType::wood, 42}, {ResourceType::stone, 18}}),
            "While you were away, your 3 workers gathered 42 wood and 18 stone");
  EXPECT_EQ(AwayCreditText(1, {{ResourceType::wood, 5}}), "While you were away, your 1 worker gathered 5 wood");
}

}  // namespace
}  // namespace meta_test
