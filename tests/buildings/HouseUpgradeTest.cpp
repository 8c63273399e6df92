// HouseComponent, HouseRoomComponent (layout and level reaction), HouseWallComponent,
// HouseIceComponent, HouseUpgradeSystem and HouseScreen: opening two seconds after the
// designated campfire's level-up, one unit of each resource per tick (also walking), the
// level-up on the last landing, re-entering for the next level, the top level, the doorway
// rule between rooms of levels 2 and 3, and the level restored after a restart.
#include "HouseTestScene.h"

#include "buildings/HouseScreen.h"
#include "buildings/HouseUpgradeSystem.h"

namespace buildings_test {
namespace {

// Builds a house from rooms, walls, ice and heaps, binds it to a saved record, then steps the
// engine and checks that record, the player's stock and which objects are switched on. Order
// matters: rooms and walls are placed before LayOutAndBind, and Upgrades() comes after it because
// it injects the data and calls OnInit on the spot. The level rises either through the system, by
// payments or the campfire, or because a test writes it into the shared record and calls
// house->Upgrade itself.
class HouseUpgrade : public HouseScene {
 protected:
  // Null until Upgrades() has run; the scene owns the component.
  HouseUpgradeSystem* upgrades = nullptr;

  // The system as the state runs it: label template, canvas parent, the zone's relay.
  HouseUpgradeSystem& Upgrades() {
    // This label is only the template; the tests read upgrades->screen, which the system fills in
    // by itself.
    GameObject& label = templates.CreateObject("HouseLabel");
    auto& rect = label.AddComponent<RectTransform>();
    auto& screen = label.AddComponent<HouseScreen>();
    screen.rect = &rect;
    screen.cost = &templates.CreateObject("Cost", &label.transform()).AddComponent<RichTextLabel>();
    GameObject& canvas = engine.scene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    upgrades = &engine.scene().CreateObject("HouseUpgradeSystem").AddComponent<HouseUpgradeSystem>();
    upgrades->screenPrefab = &screen;
    upgrades->parent = &canvas.transform();
    // Data is injected before OnInit, and the system joins the driver only after it, so no frame
    // can step a system that has not been started.
    Tarvel::InjectionsInstaller::Inject({upgrades}, {&game, &player});
    upgrades->OnInit();
    driver->systems.push_back(upgrades);
    return *upgrades;
  }
  void Stock(float money, float wood, float stone) {
    player.reses[ResourceType::money] = money;
    player.reses[ResourceType::wood] = wood;
    player.reses[ResourceType::stone] = stone;
  }
  // The bound house uses this same object, so a level written here is what house->Upgrade shows.
  HouseData& Paid() { return *player.house; }
};

TEST_F(HouseUpgrade, OpensTwoSecondsAfterItsCampfireReachesTheLevelAndNotBefore) {
  CampFireConfig& config = Config(1, {Row(10, 1), Row(12, 1), Row(14, 1), Row(16, 1)});
  CampfireComponent& fire = Campfire(config, 0, {30, 0, 0});
  house->campfire = &fire;
  house->campfireLevel = 2;
  Room(1, {0, 1, 0}, {8, 2, 8});
  LayOutAndBind();
  Upgrades();
  Player({0, 0, -7});  // in the feeding zone from the start
  // With the player in the zone and the stock filled, level 0 alone is what holds the payments
  // back.
  Stock(5, 5, 5);
  Frames(2);
  EXPECT_EQ(Paid().level, 0);
  EXPECT_EQ(player.reses[ResourceType::wood], 5.0f) << "a locked house takes nothing";
  ASSERT_TRUE(upgrades->screen);
  EXPECT_EQ(upgrades->screen->transform().localScale(), glm::vec3(0.0f)) << "and shows no label";

  fire.Upgrade(nullptr);  // level 1: not the designated level
  // Longer than the two-second delay, so an opening started by the wrong level would have shown by
  // now.
  Seconds(3.5);
  EXPECT_EQ(Paid().level, 0);
  fire.Upgrade(nullptr);  // level 2
  // 1.9 and then 0.2 seconds bracket the delay: still closed at 1.9, open by 2.1.
  Seconds(1.9);
  EXPECT_EQ(Paid().level, 0);
  Seconds(0.2);
  EXPECT_EQ(Paid().level, 1) << "two seconds after the campfire's level-up";
  // Comparing the whole list also proves that the level was reported only once.
  EXPECT_EQ(Events("upgrade_house"), std::vector<std::string>{"upgrade_house level=1"});
  // Floors count from 0, so level n shows floors[n - 1].
  EXPECT_TRUE(house->floors[0]->activeSelf());
  EXPECT_FALSE(house->floors[1]->activeSelf());
  EXPECT_TRUE(house->rooms[0]->opened);
}

TEST_F(HouseUpgrade, PaysOneUnitOfEachResourcePerTickAlsoWhileWalkingAndRisesOnTheLastLanding) {
  Room(1, {0, 1, 0}, {8, 2, 8});
  LayOutAndBind();
  // The level goes into the record first, because Upgrade takes no level number and has to find it
  // there.
  Paid().level = 1;
  house->Upgrade(true, false);
  Seconds(3.1);  // the guard of that level change
  Upgrades();
  Player({0, 0, -7});
  Stock(10, 10, 10);
  game.Joystick = {1, 0, 0};  // walking does not stop the payments
  Frames(2);  // the relay's contact begins at the first physics step
  EXPECT_EQ(Paid().money, 1.0f);
  EXPECT_EQ(Paid().wood, 1.0f);
  EXPECT_EQ(Paid().stone, 1.0f);
  EXPECT_EQ(player.reses[ResourceType::wood], 9.0f);
  // The level-1 price is 1 money, 3 wood and 2 stone, so one unit of each leaves 0, 2 and 1; a
  // resource with nothing left gets no line.
  EXPECT_EQ(upgrades->screen->cost->text, "2 <sprite=1>\n1 <sprite=2>\n") << "money is paid in full (1)";
  const double first = engine.time().time();
  ASSERT_TRUE(Until([&] { return Paid().wood == 2.0f; }, 1.0));
  EXPECT_NEAR(engine.time().time() - first, 0.1, kDt + 1e-6) << "the next tick a tenth of a second later";
  EXPECT_EQ(Paid().stone, 2.0f);
  EXPECT_EQ(Paid().money, 1.0f) << "nothing more of what is paid";
  // A unit counts as paid when it leaves the player, but the level waits for the landing, so for a
  // while the price is met and the level is still 1.
  ASSERT_TRUE(Until([&] { return Paid().wood == 3.0f; }, 1.0));
  EXPECT_EQ(Paid().level, 1) << "the units are still in the air";
  ASSERT_TRUE(Until([&] { return Paid().level == 2; }, 2.0));
  EXPECT_EQ(Paid().wood, 0.0f) << "the paid amounts start again";
  EXPECT_FALSE(upgrades->touched) << "the player has to step out and in again";
  EXPECT_EQ(Events("upgrade_house"), std::vector<std::string>{"upgrade_house level=2"});

  Seconds(3.5);
  EXPECT_EQ(Paid().wood, 0.0f) << "standing on, nothing is paid for the next level";
  // z = -20 is outside the zone and -7 inside; two frames at each place let the old contact end
  // and a new one begin.
  character->transform().SetPosition({0, 0, -20});
  Frames(2);
  character->transform().SetPosition({0, 0, -7});
  Frames(2);
  EXPECT_EQ(Paid().wood, 1.0f) << "re-entering pays again";
}

TEST_F(HouseUpgrade, AFractionOfACoinPaysNothingAndLeavesNoDebt) {
  Room(1, {0, 1, 0}, {8, 2, 8});
  LayOutAndBind();
  Paid().level = 1;
  house->Upgrade(true, false);
  Seconds(3.1);
  Upgrades();
  Player({0, 0, -7});
  // Half a coin is less than a unit, one wood is exactly a unit and there is no stone, so only the
  // wood may go over.
  Stock(0.5f, 1, 0);
  Seconds(1.0);
  EXPECT_EQ(Paid().money, 0.0f);
  EXPECT_EQ(player.reses[ResourceType::money], 0.5f);
  EXPECT_EQ(Paid().wood, 1.0f) << "what can be paid still is";
}

TEST_F(HouseUpgrade, TheLastLevelClosesTheFeedingZoneAndHidesTheLabel) {
  Room(1, {0, 1, 0}, {8, 2, 8});
  LayOutAndBind();
  Paid().level = 3;
  Upgrades();
  Player({0, 0, -7});
  // Level 3 is the last with a price, and 10 of each covers it: 10 - 3, 10 - 5 and 10 - 4 are left
  // at the end.
  Stock(10, 10, 10);
  ASSERT_TRUE(Until([&] { return Paid().level == 4; }, 5.0));
  EXPECT_FALSE(house->toucher->gameObject().activeSelf());
  EXPECT_EQ(Events("upgrade_house"), std::vector<std::string>{"upgrade_house level=4"});
  EXPECT_TRUE(house->floors[3]->activeSelf());
  Frames(1);
  EXPECT_EQ(upgrades->screen->transform().localScale(), glm::vec3(0.0f));
  EXPECT_EQ(player.reses[ResourceType::money], 7.0f) << "the level-3 price: 3 money, 5 wood, 4 stone";
  EXPECT_EQ(player.reses[ResourceType::wood], 5.0f);
  EXPECT_EQ(player.reses[ResourceType::stone], 6.0f);
}

TEST_F(HouseUpgrade, ADoorwayBetweenRoomsOfLevelsTwoAndThreeOpensOnlyAtLevelThree) {
  // Read as centre and full size, room two spans x from -4.1 to 0.1 and room three from -0.1 to
  // 4.1. The wall at x = 0 lies in the overlap, the one at -3.5 in room two alone.
  HouseRoomComponent& two = Room(2, {-2, 1, 0}, {4.2f, 2, 4});
  HouseRoomComponent& three = Room(3, {2, 1, 0}, {4.2f, 2, 4});
  HouseWallComponent& between = Wall({0, 0, 0}, true);
  HouseWallComponent& outer = Wall({-3.5f, 0, 0}, false);
  LayOutAndBind();
  ASSERT_EQ(between.rooms.size(), 2u) << "a wall in both volumes is listed by both rooms";
  ASSERT_EQ(outer.rooms.size(), 1u);
  EXPECT_EQ(two.walls.size(), 2u);
  EXPECT_EQ(three.walls.size(), 1u);

  auto show = [&](int level) {
    Paid().level = level;
    // Clearing the flag by hand replaces waiting out the previous change, so both levels can be
    // shown without a frame between them.
    house->upgrading = false;
    house->Upgrade(false, false);
  };
  show(2);
  EXPECT_TRUE(between.simpleCollider->activeSelf()) << "closed at level 2, with its collider";
  // Models are indexed by level minus one, like the floors, so a wall that stays solid still
  // changes its model from index 1 to index 2 at level 3.
  EXPECT_TRUE(between.simpleModels[1]->activeSelf());
  EXPECT_FALSE(between.doorsModels[1]->activeSelf());
  EXPECT_TRUE(outer.simpleModels[1]->activeSelf());
  EXPECT_TRUE(two.opened);
  EXPECT_FALSE(three.opened);
  show(3);
  EXPECT_FALSE(between.simpleCollider->activeSelf()) << "a doorway at level 3";
  EXPECT_TRUE(between.doorsModels[2]->activeSelf());
  for (int i : {0, 1, 3}) EXPECT_FALSE(between.doorsModels[static_cast<size_t>(i)]->activeSelf()) << i;
  for (const auto& model : between.simpleModels) EXPECT_FALSE(model->activeSelf());
  EXPECT_TRUE(outer.simpleModels[2]->activeSelf());
  EXPECT_FALSE(outer.simpleModels[1]->activeSelf());
}

TEST_F(HouseUpgrade, ARestartAtLevelThreeOpensTheRoomsMeltsTheirIceAndSendsNothing) {
  HouseRoomComponent& first = Room(1, {-3, 1, 0}, {2, 2, 4}, {2});
  HouseRoomComponent& second = Room(2, {0, 1, 0}, {2, 2, 4}, {1});
  HouseRoomComponent& top = Room(4, {3, 1, 0}, {2, 2, 4});
  HouseIceComponent& melting = Ice({0, 0, 1});
  HouseIceComponent& staying = Ice({3, 0, 1});
  Heap({0, 0, -1});
  Heap({-3, 0, -1});
  // Run ahead of LayOutAndBind so that the ice knows its room and the house has room records to
  // copy below.
  house->Calculate();
  ASSERT_EQ(melting.room.get(), &second);
  // The saved record of a game that reached level 3 and cleaned the second room's heap.
  auto saved = std::make_shared<HouseData>(*house->house);
  saved->level = 3;
  // Copying HouseData copies only the pointers to the room records, so each room is cloned;
  // otherwise marking the heap as cleaned would also change the house's own record.
  saved->rooms.clear();
  for (const auto& r : house->house->rooms) saved->rooms.push_back(std::make_shared<RoomData>(*r));
  // Index 0 is the second room's only heap, so this one entry makes the room cleared.
  saved->rooms[1]->trash = {0};
  LayOutAndBind(saved);

  // A room is open once the level reaches its own: 1 and 2 are within 3, while 4 is not.
  EXPECT_TRUE(first.opened);
  EXPECT_TRUE(second.opened);
  EXPECT_FALSE(top.opened);
  EXPECT_TRUE(second.cleared) << "its heap was cleaned before the restart";
  EXPECT_FALSE(first.cleared);
  EXPECT_TRUE(house->floors[2]->activeSelf());
  EXPECT_TRUE(Events("upgrade_house").empty()) << "a restored level is not reported";
  Seconds(3.1);
  EXPECT_FALSE(melting.gameObject().activeSelf()) << "the open room's ice is gone";
  EXPECT_TRUE(staying.gameObject().activeSelf());
  EXPECT_EQ(player.house.get(), house->house.get());
  EXPECT_EQ(first.room.get(), player.house->rooms[0].get()) << "the rooms share the saved records";
}

}  // namespace
}  // namespace buildings_test
