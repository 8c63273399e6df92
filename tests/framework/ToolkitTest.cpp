// The framework toolkit: bounded push, random picks, the command queue, directions.
#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "framework/BriskoExtensions.h"
#include "framework/CollectionExtensions.h"
#include "framework/CommandProcessor.h"
#include "framework/GameStateID.h"
#include "framework/MathExtentions.h"

namespace framework_test {
namespace {

using namespace Tarvel;

// Small framework helpers are checked one by one against worked values. The tests that pick at
// random or need scene objects create an Engine first, while the push and undo tests run on plain
// data.
TEST(CollectionExtensions, PushKeepsAtMostMaxCountDroppingTheOldest) {
  struct Case {
    std::vector<int> before;
    int item;
    int maxCount;
    std::vector<int> after;
  };
  // Filling the list exactly to maxCount drops nothing; one more item removes the front, so 4
  // pushed on {1, 2, 3} gives {2, 3, 4}. With a limit of 1 the new item replaces the old one.
  const Case cases[] = {
      {{}, 1, 3, {1}},
      {{1, 2}, 3, 3, {1, 2, 3}},
      {{1, 2, 3}, 4, 3, {2, 3, 4}},
      {{7}, 8, 1, {8}},
  };
  for (const Case& c : cases) {
    std::vector<int> list = c.before;
    CollectionExtensions::Push(list, c.item, c.maxCount);
    EXPECT_EQ(list, c.after);
  }
}

TEST(CollectionExtensions, GetRandomPicksInTheRangeAndReportsTheIndex) {
  Engine engine;
  std::vector<int> list{10, 11, 12, 13, 14};
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    // GetRandom has to overwrite this -1, because the index is then used to look the item up
    // again.
    int index = -1;
    int& item = CollectionExtensions::GetRandom(list, index, 2, 0);
    EXPECT_EQ(item, list[static_cast<size_t>(index)]);
    seen.insert(index);
  }
  // With five items, min 2 and max 0 the end becomes 5 and is excluded, leaving indexes 2 to 4.
  // Over 200 draws, missing one of the three is practically impossible.
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4})) << "max 0 means the count; min is included";
  EXPECT_GE(CollectionExtensions::GetRandom(list), 10);
}

TEST(CommandProcessor, UndoUndoesTheEarliestCommandFirst) {
  struct Note : ICommand {
    // Both notes write to one list they do not own, which shows the order across commands. It is
    // declared before the processor and so outlives it.
    std::vector<std::string>* log;
    std::string name;
    Note(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void Execute() override { log->push_back("do " + name); }
    void Undo() override { log->push_back("undo " + name); }
  };
  std::vector<std::string> log;
  CommandProcessor processor(1);
  processor.Undo();  // empty: nothing
  processor.Process(std::make_shared<Note>(&log, "a"));
  processor.Process(std::make_shared<Note>(&log, "b"));
  processor.Undo();
  EXPECT_EQ(log, (std::vector<std::string>{"do a", "do b", "undo a"}));
  // Two commands were held despite the capacity of 1; undoing "a" took it out and left "b".
  EXPECT_EQ(processor.commands.size(), 1u) << "the capacity is not a limit";
}

TEST(MathExtentions, PercentIsNotClampedAndDirectionsCanIgnoreHeight) {
  // The result is (value - min) / (max - min): 5 / 10 gives 0.5, and 15 / 10 stays 1.5 although it
  // lies past the end.
  EXPECT_FLOAT_EQ(MathExtentions::GetPercentOfValueInRange(15.0f, 10.0f, 20.0f), 0.5f);
  EXPECT_FLOAT_EQ(MathExtentions::GetPercentOfValueInRange(25.0f, 10.0f, 20.0f), 1.5f);
  Engine engine;
  Transform& from = engine.scene().CreateObject("From").transform();
  Transform& to = engine.scene().CreateObject("To").transform();
  from.SetPosition({1, 1, 1});
  to.SetPosition({4, 5, 5});
  EXPECT_EQ(MathExtentions::GetDirection(from, to), glm::vec3(3, 4, 4));
  EXPECT_EQ(MathExtentions::GetDirectionIgnoreY(from, to), glm::vec3(3, 0, 4));
  // Height must be dropped before the length is taken: (3, 0, 4) has length 5, giving 0.6 and 0.8.
  // Normalizing (3, 4, 4) first would leave the flat vector shorter than 1.
  glm::vec3 flat = MathExtentions::GetDirectionNormalizedIgnoreY(from, to);
  EXPECT_NEAR(flat.x, 0.6f, 1e-6f);
  EXPECT_NEAR(flat.z, 0.8f, 1e-6f);
  EXPECT_EQ(MathExtentions::GetDirectionNormalized(from, from), glm::vec3(0.0f)) << "no NaN for no distance";
}

TEST(BriskoExtensions, FindOrUseAndNames) {
  Engine engine;
  struct Marker : Component {};
  auto& found = engine.scene().CreateObject("A").AddComponent<Marker>();
  auto& own = engine.scene().CreateObject("B").AddComponent<Marker>();
  // Null means search the scene, which yields the Marker on A. A given pointer is returned as it
  // is, even though the search would have found another one.
  EXPECT_EQ(BriskoExtensions::FindOrUse<Marker>(nullptr), &found);
  EXPECT_EQ(BriskoExtensions::FindOrUse(&own), &own);
  EXPECT_EQ(BriskoExtensions::GetNames(std::vector<GameStateID>{GameStateID::Result, GameStateID::Shop}),
            (std::vector<std::string>{"Result", "Shop"}));
  float value = BriskoExtensions::FromMinMax({2.0f, 3.0f});
  EXPECT_GE(value, 2.0f);
  EXPECT_LE(value, 3.0f);
}

}  // namespace
}  // namespace framework_test
