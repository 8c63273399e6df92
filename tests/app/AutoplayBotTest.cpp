// AutoplayBot in small scenes of its own, besides the whole runs of the e2e tests: its goals on a
// view drawn by hand (a bed it cannot pay yet, a campfire's bill, the cheapest furnishing, an item
// on the ground), and its walk into a turned house by the points the house names.
#include <gtest/gtest.h>

#include <optional>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/AutoplayBot.h"
#include "app/BotView.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "support/EngineFixture.h"

namespace {

using Errand = AutoplayBot::Errand;
using Goal = AutoplayBot::Goal;

constexpr glm::vec3 kTree{4, 0, 0}, kFarTree{-9, 0, 0}, kRock{0, 0, 3}, kTrader{0, 0, -12}, kBed{8, 0, 8};

// A character at the origin with an empty bag beside two trees and a rock, the trader down the
// road, and the world arrow on `target`.
BotView Meadow(BotView::Target target) {
  BotView view;
  view.step = TutorStep::buyBed;
  view.character = true;
  view.bagHasRoom = true;
  view.nodes = {{kFarTree, ResourceType::wood}, {kRock, ResourceType::stone}, {kTree, ResourceType::wood}};
  view.trader = kTrader;
  view.target = target;
  return view;
}

BotView::Target Bed(float price) {
  BotView::Target bed;
  bed.kind = BotView::TargetKind::bed;
  bed.at = kBed;
  bed.price = price;
  return bed;
}

BotView::Furnishing Piece(glm::vec3 at, bool offered, std::optional<float> price, bool bought = false) {
  BotView::Furnishing piece;
  piece.at = at;
  piece.offered = offered;
  piece.price = price;
  piece.bought = bought;
  return piece;
}

void ExpectGoal(const Goal& goal, glm::vec3 at, bool arrived, const char* what) {
  EXPECT_TRUE(goal.valid) << what;
  EXPECT_EQ(goal.at, at) << what;
  EXPECT_EQ(goal.arrived, arrived) << what;
}

// The bed costs more than it holds: it fells the nearest tree until the bag is full, sells the
// bag whole at the trader, and buys the bed's cheapest grade once it can pay.
TEST(AutoplayBotGoals, ABedItCannotPayIsEarnedByABagOfWoodSoldWhole) {
  TestEngine engine;
  Button& sellAll = engine.Object("SellAll").AddComponent<Button>();
  Button& buySoft = engine.Object("Soft").AddComponent<Button>();
  AutoplayBot bot;
  BotView view = Meadow(Bed(10));

  ExpectGoal(bot.Decide(view), kTree, false, "the nearest tree, not the nearer rock");
  view.inReach = {kTree};
  ExpectGoal(bot.Decide(view), kTree, true, "strikes it once in reach");
  EXPECT_EQ(bot.errand(), Errand::none);

  view.bagHasRoom = false;
  view.bagCount = 6;
  view.wood = 6;
  ExpectGoal(bot.Decide(view), kTrader, false, "a full bag goes to the trader");
  EXPECT_EQ(bot.errand(), Errand::selling);
  view.bagHasRoom = true;
  view.bagCount = 5;
  ExpectGoal(bot.Decide(view), kTrader, false, "a sale under way is not broken off for more wood");

  view.traderOpen = true;
  view.sellAll = &sellAll;
  const Goal sale = bot.Decide(view);
  ExpectGoal(sale, kTrader, true, "at the open trader");
  EXPECT_EQ(sale.press, &sellAll);

  view = Meadow(Bed(10));
  view.money = 12;
  view.panelShown = true;
  view.panelBuy = &buySoft;
  const Goal purchase = bot.Decide(view);
  ExpectGoal(purchase, kBed, true, "with the money, at the bed's open panel");
  EXPECT_EQ(purchase.press, &buySoft);
}

// A campfire's next level: the money in it first, then a bag filled for the wood it still needs
// before going to pay; what the bag already holds goes to the fire at once.
TEST(AutoplayBotGoals, ACampfiresBillIsPaidMoneyFirstThenFromAFilledBag) {
  AutoplayBot bot;
  BotView view = Meadow({});
  view.step = TutorStep::openSecondCampFire;
  view.target->kind = BotView::TargetKind::fire;
  view.target->fire = 0;
  BotView::Fire fire;
  fire.at = {0, 0, 9};
  fire.bill.emplace();
  fire.bill->price.wood = 10;
  fire.bill->price.money = 5;
  view.fires = {fire};

  ExpectGoal(bot.Decide(view), kTree, false, "no money: wood to sell first");
  view.money = 5;
  ExpectGoal(bot.Decide(view), kTree, false, "money in the bag, the wood still to gather");
  EXPECT_EQ(bot.errand(), Errand::gathering);
  view.wood = 4;
  ExpectGoal(bot.Decide(view), kTree, false, "gathering goes on while the bag has room");
  view.bagHasRoom = false;
  ExpectGoal(bot.Decide(view), fire.at, false, "a full bag goes to the fire");
  EXPECT_EQ(bot.errand(), Errand::none);
  view.bagHasRoom = true;
  ExpectGoal(bot.Decide(view), fire.at, false, "with the errand over, what the bag holds is paid at once");
  view.fires[0]->feeding = true;
  ExpectGoal(bot.Decide(view), fire.at, true, "stands in the feeding zone");

  view.fires[0]->bill.reset();
  view.wood = 0;
  ExpectGoal(bot.Decide(view), fire.at, true, "the top level asks nothing");
}

TEST(AutoplayBotGoals, AnItemCloseByComesFirstAndTheCheapestFurnishingOnTheWayToTheSecondLevel) {
  AutoplayBot bot;
  BotView view = Meadow(Bed(10));
  view.step = TutorStep::upgradeHouse;
  view.furnishingsPriced = true;
  view.furnishings = {Piece({1, 0, 1}, true, 8.0f), Piece({2, 0, 2}, true, 4.0f), Piece({3, 0, 3}, false, 1.0f),
                      Piece({4, 0, 4}, true, std::nullopt)};
  view.money = 4;
  ExpectGoal(bot.Decide(view), {2, 0, 2}, false, "the cheapest of those offered and priced");
  view.money = 3;
  ExpectGoal(bot.Decide(view), kTree, false, "too little money: wood to sell");

  view.dropped = {{6, 0, 0}, {0, 0, -4.5f}};
  ExpectGoal(bot.Decide(view), {0, 0, -4.5f}, false, "the nearest item within reach of a few steps");
  view.bagHasRoom = false;
  EXPECT_NE(bot.Decide(view).at, glm::vec3(0, 0, -4.5f)) << "a full bag leaves it lying";

  view = Meadow(Bed(10));
  view.step = TutorStep::upgradeHouse;
  view.furnishingsPriced = true;
  view.money = 50;
  view.furnishings = {Piece({1, 0, 1}, true, 8.0f), Piece({2, 0, 2}, false, std::nullopt, true)};
  ExpectGoal(bot.Decide(view), kBed, false, "one furnishing bought is enough: back to the arrow");
}

// The house turned a quarter and moved: from behind it the way in rounds its front corner, from
// in front of the door it goes through the hall, all read from the points the house names.
class AutoplayBotHouse : public testing::Test {
 protected:
  TestEngine engine;
  GameObject& house = engine.Object("House", {20, 0, 10});

  void SetUp() override {
    house.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    for (auto [name, at] : {std::pair{"DoorStep", glm::vec3(0, 0, -5.4f)}, std::pair{"Doorway", glm::vec3(0, 0, -3.9f)},
                            std::pair{"Hall", glm::vec3(0, 0, -3)}, std::pair{"CornerLeft", glm::vec3(-7, 0, -6.5f)},
                            std::pair{"CornerRight", glm::vec3(7, 0, -6.5f)},
                            std::pair{"FootprintCorner", glm::vec3(5.6f, 0, 4.1f)}}) {
      GameObject& point = engine.scene().CreateObject(name, &house.transform());
      point.transform().SetLocalPosition(at);
    }
    engine.System<Screen>().SetSize(540, 960);
  }

  // The direction on the ground the bot drags toward, from `localMe` to a goal inside.
  glm::vec2 DragFrom(glm::vec3 localMe, glm::vec3 localGoal) {
    BotView view = Meadow({});
    view.target->at = house.transform().TransformPoint(localGoal);
    view.me = house.transform().TransformPoint(localMe);
    view.house = HouseWayOf(house.transform());
    AutoplayBot bot;
    bot.Act(engine, view);  // the finger goes down
    engine.Frames(1);
    const glm::vec2 down = engine.System<Input>().pointerPosition();
    bot.Act(engine, view);  // and drags
    engine.Frames(1);
    EXPECT_EQ(bot.finger(), AutoplayBot::Finger::steering);
    return glm::normalize(engine.System<Input>().pointerPosition() - down);
  }

  // The ground direction from `localFrom` to `localTo` in the house's coordinates, as the drag
  // draws it (screen x is world x, screen y world z).
  glm::vec2 Toward(glm::vec3 localFrom, glm::vec3 localTo) {
    const glm::vec3 d = house.transform().TransformPoint(localTo) - house.transform().TransformPoint(localFrom);
    return glm::normalize(glm::vec2(d.x, d.z));
  }
};

TEST_F(AutoplayBotHouse, ReadsTheWayFromTheHousesNamedPoints) {
  const std::optional<BotView::HouseWay> way = HouseWayOf(house.transform());
  ASSERT_TRUE(way);
  EXPECT_EQ(way->house, &house.transform());
  EXPECT_EQ(way->doorStep, glm::vec3(0, 0, -5.4f));
  EXPECT_EQ(way->footprint, glm::vec3(5.6f, 0, 4.1f));
  house.transform().Find("Hall")->gameObject().name = "Lobby";
  EXPECT_FALSE(HouseWayOf(house.transform())) << "a house without its hall has no way in to read";
}

TEST_F(AutoplayBotHouse, WalksRoundTheFrontCornerFromBehindAndThroughTheHallFromTheDoor) {
  struct Case {
    glm::vec3 me;
    glm::vec3 via;
    const char* where;
  };
  for (const Case& c : {Case{{2, 0, 6}, {7, 0, -6.5f}, "behind, on the right"},
                        Case{{-6.5f, 0, 1}, {-7, 0, -6.5f}, "beside, on the left"},
                        Case{{3, 0, -6}, {0, 0, -5.4f}, "in front, off the doorway"},
                        Case{{0.2f, 0, -5.4f}, {0, 0, -3}, "in front of the doorway"}}) {
    const glm::vec2 drag = DragFrom(c.me, {2, 0, 1});
    const glm::vec2 expected = Toward(c.me, c.via);
    EXPECT_NEAR(drag.x, expected.x, 1e-3f) << c.where;
    EXPECT_NEAR(drag.y, expected.y, 1e-3f) << c.where;
  }
}

}  // namespace
