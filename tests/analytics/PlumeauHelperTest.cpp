// PlumeauHelper: the name normaliser, the log text, what reaches the analytics service (custom
// and level-progression events), the pairs' text forms, and Instance found or made in the scene.
#include "framework/PlumeauHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/analytics/RecordingAnalytics.h"

namespace analytics_test {
namespace {

// Checks how event names and pairs are normalised, logged and sent, using a recorder in place of a
// real analytics service. The table cases call the normaliser directly. The later tests call the
// helper and compare two outputs, the recorded events and the captured log, which can differ for
// the same call. The last test covers how the helper itself is found or created, so it builds its
// own engine.
struct ConverterCase {
  const char* name;
  std::string input;
  std::string expected;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// ConverterCase. A failing case then prints as CamelCase "StepName".
void PrintTo(const ConverterCase& c, std::ostream* os) { *os << c.name << " \"" << c.input << '"'; }

class StringConverter : public ::testing::TestWithParam<ConverterCase> {};

TEST_P(StringConverter, NormalisesToLowerCaseWordsJoinedByUnderscores) {
  EXPECT_EQ(PlumeauHelper::StringConverter(GetParam().input), GetParam().expected);
}

// The expected texts fit one pass that turns each pair of underscores into one: a____b holds two
// pairs and a___b one pair and a spare, so both keep two. Underscores at the front vanish
// altogether, which is why ABC does not become _a_b_c.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringConverter,
    ::testing::Values(ConverterCase{"AlreadyNormal", "tutorial_completed", "tutorial_completed"},
                      ConverterCase{"LeadingCapital", "Soft", "soft"},
                      ConverterCase{"CamelCase", "StepName", "step_name"},
                      ConverterCase{"Spaces", "Upgrade House", "upgrade_house"},
                      ConverterCase{"SpacesAndCapitals", "Buy A Bed", "buy_a_bed"},
                      ConverterCase{"ThreeUnderscoresBecomeTwo", "a___b", "a__b"},  // one pass from the left
                      ConverterCase{"FourUnderscoresBecomeTwo", "a____b", "a__b"},
                      ConverterCase{"LeadingUnderscores", "__lead", "lead"},
                      ConverterCase{"UnderscoreThenCapital", "_Lead", "lead"},
                      ConverterCase{"AllCapitals", "ABC", "a_b_c"},
                      ConverterCase{"Empty", "", ""},
                      ConverterCase{"OnlyUnderscores", "___", ""},
                      ConverterCase{"OnlyAsciiFolds", "Bj\xc3\x96rk", "bj\xc3\x96rk"}),
    [](const ::testing::TestParamInfo<ConverterCase>& info) { return std::string(info.param.name); });

// Whole floats lose their decimals, so 4.0f gives 4, and enum values give their names.
TEST(StringConverterOfValues, TakesTheTextFormOfNumbersEnumsAndFlags) {
  EXPECT_EQ(PlumeauHelper::StringConverter(3), "3");
  EXPECT_EQ(PlumeauHelper::StringConverter(-12), "-12");
  EXPECT_EQ(PlumeauHelper::StringConverter(2.5f), "2.5");
  EXPECT_EQ(PlumeauHelper::StringConverter(4.0f), "4");
  EXPECT_EQ(PlumeauHelper::StringConverter(ResourceType::wood), "wood");
  EXPECT_EQ(PlumeauHelper::StringConverter(true), "true");
  EXPECT_EQ(PlumeauHelper::StringConverter(std::string("StepName")), "step_name");
}

// A scene with a helper whose events the test reads.
struct HelperScene {
  // Members are initialised in declaration order. The engine must exist before its service is
  // used, and the recorder must be in place before Instance initialises that service.
  Engine engine;
  RecordingAnalytics& sent = engine.System<Analytics>().Use(std::make_unique<RecordingAnalytics>());
  PlumeauHelper& helper = PlumeauHelper::Instance();
};

// Covers zero, two and three pairs, with text, number and enum values.
TEST(PlumeauHelper, SendsTheNormalisedNameAndPairsAndLogsThemLineByLine) {
  HelperScene s;
  LogCapture log;
  s.helper.CustomEvent("upgrade", Pair("type", "speed"), Pair("level", 2));
  s.helper.CustomEvent("TutorialDone");
  s.helper.CustomEvent("tutorial", Pair("step_number", 3), Pair("step_name", "Buy A Bed"));
  s.helper.CustomEvent("furniture", Pair("room", 1), Pair("object", EnviromentType::wardrobe),
                       Pair("upgrade_type", EnviromentLevelType::Soft));

  // The helper sends events in call order, so the indexes below match the four calls above.
  ASSERT_EQ(s.sent.names(), (std::vector<std::string>{"upgrade", "tutorial_done", "tutorial", "furniture"}));
  EXPECT_EQ(s.sent.events()[0].data, (AnalyticsData{{"type", "speed"}, {"level", "2"}}));
  EXPECT_TRUE(s.sent.events()[1].data.empty());
  // Values are normalised as well as names: Buy A Bed arrives as buy_a_bed, and the number 3 as
  // text.
  EXPECT_EQ(s.sent.events()[2].data, (AnalyticsData{{"step_number", "3"}, {"step_name", "buy_a_bed"}}));
  EXPECT_EQ(s.sent.events()[3].data, (AnalyticsData{{"room", "1"}, {"object", "wardrobe"}, {"upgrade_type", "soft"}}));

  // One entry per call, not per text line; the first entry alone holds three lines.
  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.lines()[0].text, "=== PlumeauSDK: upgrade\ntype = speed\nlevel = 2\n");
  EXPECT_EQ(log.lines()[1].text, "=== PlumeauSDK: tutorial_done\n") << "the log shows the normalised name";
  EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
}

// The first pair decides whether data is sent at all; a gap further along only drops itself.
TEST(PlumeauHelper, WithoutTheFirstPairTheEventGoesWithoutDataButTheLogShowsEveryPair) {
  HelperScene s;
  LogCapture log;
  // The two later pairs reach the log but not the service. The key Number is logged in lower case.
  s.helper.CustomEvent("upgrade_fire", NoPair, Pair("level", 2), Pair("Number", 1));
  ASSERT_EQ(s.sent.events().size(), 1u);
  EXPECT_TRUE(s.sent.events()[0].data.empty()) << "sent with the name alone";
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "=== PlumeauSDK: upgrade_fire\nlevel = 2\nnumber = 1\n");

  // Here the first pair is present, so level is still sent after the gap.
  s.helper.CustomEvent("upgrade_fire", Pair("number", 1), NoPair, Pair("level", 2));
  EXPECT_EQ(s.sent.events()[1].data, (AnalyticsData{{"number", "1"}, {"level", "2"}})) << "an absent pair is skipped";
}

TEST(PlumeauHelper, WithLogsOffNothingIsLoggedAndEverythingIsStillSent) {
  HelperScene s;
  s.helper.logs = false;
  LogCapture log;
  s.helper.CustomEvent("first_game_launch");
  s.helper.CustomEvent("upgrade_house", Pair("level", 3));
  // A level has to be started first, because LevelComplete sends nothing without one.
  s.helper.LevelStart(1, Pair("a", 1));
  s.helper.LevelComplete();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(s.sent.names(),
            (std::vector<std::string>{"first_game_launch", "upgrade_house", "progression_start", "progression_complete"}));
}

// LevelFailed and LevelComplete take no level number; they report the one given to the latest
// LevelStart.
TEST(PlumeauHelper, LevelEventsReportOnTheStartedLevelUnderTheirNamesAsWritten) {
  HelperScene s;
  LogCapture log;
  s.helper.LevelComplete(Pair("time", 5));
  EXPECT_TRUE(s.sent.events().empty()) << "no LevelStart yet: nothing is sent";
  // The refused call still logs its event text first, and the error follows as the second entry.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[1].level, LogLevel::Error);
  EXPECT_NE(log.lines()[1].text.find("LevelStart"), std::string::npos) << log.lines()[1].text;
  // Emptied so that the log indexes at the end count from the first LevelStart.
  log.Clear();

  s.helper.LevelStart(2, Pair("Mode", "Hard Mode"));
  s.helper.LevelFailed(Pair("reason", "cold"));
  s.helper.LevelStart(3);
  s.helper.LevelComplete();
  ASSERT_EQ(s.sent.names(), (std::vector<std::string>{"progression_start", "progression_failed", "progression_start",
                                                      "progression_complete"}));
  EXPECT_EQ(s.sent.events()[0].level, 2);
  EXPECT_EQ(s.sent.events()[0].data, (AnalyticsData{{"mode", "hard_mode"}}));
  // The 2 was remembered from LevelStart(2), as the failing call did not pass it.
  EXPECT_EQ(s.sent.events()[1].level, 2);
  // LevelStart(3) has replaced the 2 by now.
  EXPECT_EQ(s.sent.events()[3].level, 3);
  EXPECT_EQ(log.lines()[0].text, "=== PlumeauSDK: progression_start\nmode = hard_mode\n");
  EXPECT_EQ(log.lines()[1].text, "=== PlumeauSDK: progression_failed\nreason = cold\n");
}

TEST(PlumeauHelper, InstanceTakesTheScenesHelperInactiveOrNotOrMakesOneAndInitialisesTheService) {
  EngineSettings settings;
  // Scenes load empty, so any helper found later was added by this test or by Instance.
  settings.sceneLoader = [](Engine&, int) {};
  Engine engine(settings);
  GameObject& holder = engine.scene().CreateObject("Analytics");
  auto& placed = holder.AddComponent<PlumeauHelper>();
  placed.logs = false;
  holder.SetActive(false);
  // Adding the component does not initialise the service; the first Instance call below does.
  EXPECT_FALSE(engine.System<Analytics>().initialized());

  EXPECT_EQ(&PlumeauHelper::Instance(), &placed) << "found although inactive";
  EXPECT_TRUE(engine.System<Analytics>().initialized());
  EXPECT_EQ(&PlumeauHelper::Instance(), &placed);

  engine.LoadScene(1);  // the helper goes with its scene
  // A frame runs before Instance is asked again, so that the lookup meets the new scene.
  engine.Tick(0.1f);
  PlumeauHelper& made = PlumeauHelper::Instance();
  // The helpers are told apart by object name: `placed` must not be used after its scene is gone,
  // and its address might be reused.
  EXPECT_NE(made.gameObject().name, "Analytics");
  EXPECT_EQ(made.gameObject().name, "PlumeauHelper");
  // The old helper had logs turned off, so true shows that its setting was not carried over.
  EXPECT_TRUE(made.logs) << "a new helper has the defaults";
  EXPECT_EQ(engine.scene().FindObjectsOfType<PlumeauHelper>().size(), 1u);
  EXPECT_EQ(&PlumeauHelper::Instance(), &made) << "made once, then kept";
}

}  // namespace
}  // namespace analytics_test
