// HouseRoomComponent.BedsEnv, BedComponent, HouseEnviromentComponent, EnviromentUpgradeScreen,
// BedsUpgradeSystem, EnviromentUpgradeSystem and SignalBedUpgraded: nothing is offered before
// the room is clean, then every bed but the second and the furnishings numbered 1; the second
// bed after the first; each purchase's prices by grade; the three prices with 25 money; the
// unlock order of furnishings; closing the panel and walking back.
#include "HouseTestScene.h"

#include <optional>

#include "buildings/BedsUpgradeSystem.h"
#include "buildings/EnviromentUpgradeScreen.h"
#include "buildings/EnviromentUpgradeSystem.h"
#include "buildings/SignalBedUpgraded.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace buildings_test {
namespace {

// Checks how a cleaned room offers its beds and furnishings, and how standing on one leads to a
// purchase through the shared panel. SetUp builds one room with its objects and a hand-wired
// panel. A purchase test then calls Clean(), Systems(), StepOn() and Click() in that order, and
// reads the result from the money, the save record, the models and what is offered next. Tests of
// offering or pricing alone leave Systems() out, since the room and its items answer those by
// themselves.
class BedsAndFurnishings : public HouseScene {
 protected:
  HouseRoomComponent* room = nullptr;
  EnviromentUpgradeScreen* panel = nullptr;
  // Both systems stay null until Systems() runs; only tests that open the panel call it.
  BedsUpgradeSystem* beds = nullptr;
  EnviromentUpgradeSystem* envs = nullptr;

  // One open room holding one heap (1 point), three beds and furnishings numbered 1, 1, 2, 3.
  void SetUp() override {
    HouseScene::SetUp();
    room = &Room(1, {0, 1, 0}, {8, 2, 8}, {1});
    Heap({3, 0, 3});
    for (float x : {-3.0f, -1.0f, 1.0f}) Bed({x, 0, -2});
    // Later tests rely on this order: Env(0) is the table, Env(1) the window, Env(2) and Env(3)
    // the chairs. The unlock number given here is separate from an item's index within its kind,
    // so the chair numbered 2 is recorded in chairs[0].
    Furnishing({-3, 0, 2}, EnviromentType::table, 1, "TABLE");
    Furnishing({-1, 0, 2}, EnviromentType::window, 1, "WINDOW");
    Furnishing({1, 0, 2}, EnviromentType::chair, 2, "CHAIR");
    Furnishing({1, 0, 0}, EnviromentType::chair, 3, "CHAIR");
    // Comes after every object is placed, so the room's lists hold all three beds and four
    // furnishings.
    LayOutAndBind();
    player.house->level = 1;
    house->Upgrade(true, false);
    Panel();
  }

  // Cost texts and buttons pair up by position: the first is Soft, the second Reward, the third
  // Hard.
  void Panel() {
    GameObject& g = engine.scene().CreateObject("Panel");
    panel = &g.AddComponent<EnviromentUpgradeScreen>();
    panel->txt = &Child(g, "Title", {}).AddComponent<::Text>();
    panel->costText = &Child(g, "Cost1", {}).AddComponent<RichTextLabel>();
    panel->cost2Text = &Child(g, "Cost2", {}).AddComponent<RichTextLabel>();
    panel->cost3Text = &Child(g, "Cost3", {}).AddComponent<RichTextLabel>();
    panel->buttonSoft = &Child(g, "Soft", {}).AddComponent<Button>();
    panel->buttonReward = &Child(g, "Reward", {}).AddComponent<Button>();
    panel->buttonHard = &Child(g, "Hard", {}).AddComponent<Button>();
    panel->icon1 = &Child(g, "Icon1", {}).AddComponent<Image>();
    panel->icon2 = &Child(g, "Icon2", {}).AddComponent<Image>();
    panel->icon3 = &Child(g, "Icon3", {}).AddComponent<Image>();
    panel->Exit = &Child(g, "Exit", {}).AddComponent<Button>();
  }

  // Both systems as the state starts them, on a player standing clear of everything.
  void Systems() {
    Player({0, 0, -20});
    character->trigger = character->toucher;
    beds = &engine.scene().CreateObject("BedsUpgradeSystem").AddComponent<BedsUpgradeSystem>();
    envs = &engine.scene().CreateObject("EnviromentUpgradeSystem").AddComponent<EnviromentUpgradeSystem>();
    // The systems get the game and the player before OnInit, which starts them.
    Tarvel::InjectionsInstaller::Inject({beds, envs}, {&game, &player});
    beds->OnInit();
    envs->OnInit();
    // One frame passes with the character away from every item, so the first StepOn is an arrival.
    Frames(1);
  }
  // Empties the only heap in the record first, because ClearCheck judges the room by what is left;
  // this stands in for the player's cleaning.
  void Clean() {
    Record(0).trash[0] = 0;
    room->ClearCheck();
  }
  BedComponent& BedAt(size_t i) { return *room->beds.at(i); }
  HouseEnviromentComponent& Env(size_t i) { return *room->enviroments.at(i); }
  // Needs both the active toucher and the enabled collider, so a false result means at least one
  // of them is off.
  static bool Offered(const BedComponent& b) { return b.toucher->activeSelf() && b.collider.at(0)->enabled(); }
  static bool Offered(const HouseEnviromentComponent& e) { return e.toucher->activeSelf() && e.collider.at(0)->enabled(); }
  // Dispatches the click directly, with no pointer input, so a button can be pressed even while
  // the panel is closed.
  void Click(Button& button) { button.onClick.Dispatch(); }
  // Places the character right on the item, then runs two frames before the test looks at the
  // panel. Systems() must have run, as it creates the character.
  void StepOn(Component& item) {
    character->transform().SetPosition(item.transform().position());
    Frames(2);
  }
  void StepOff() {
    character->transform().SetPosition({0, 0, -20});
    Frames(2);
  }
};

TEST_F(BedsAndFurnishings, NothingIsOfferedUntilTheLastHeapGoesThenTheFirstsOfEachKind) {
  ASSERT_EQ(room->beds.size(), 3u);
  ASSERT_EQ(room->enviroments.size(), 4u);
  EXPECT_FALSE(room->cleared);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(Offered(BedAt(i))) << "bed " << i;
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Offered(Env(i))) << "furnishing " << i;
  // models[0] is the look with nothing bought; a purchase hides it and shows another, such as
  // models[1] for a Reward bed or models[3] for a Hard table.
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(Env(i).models[0]->activeSelf()) << "the look before purchase";

  Clean();
  EXPECT_TRUE(room->cleared);
  EXPECT_TRUE(Offered(BedAt(0)));
  EXPECT_FALSE(Offered(BedAt(1))) << "the second bed waits for the first";
  EXPECT_TRUE(Offered(BedAt(2))) << "only the second bed has that condition";
  EXPECT_TRUE(Offered(Env(0)));
  EXPECT_TRUE(Offered(Env(1)));
  EXPECT_FALSE(Offered(Env(2)));
  EXPECT_FALSE(Offered(Env(3)));
}

TEST_F(BedsAndFurnishings, ThePanelReadsTenTwentyFortyAnd25MoneyBuysSoftOrRewardButNotHard) {
  Clean();
  Systems();
  // 25 lies between the Reward price of 20 and the Hard price of 40, so one balance covers both a
  // refusal and a sale.
  player.reses[ResourceType::money] = 25;
  std::vector<std::pair<BedComponent*, int32_t>> upgraded;
  // Listens before the first click, so a signal sent by the refused Hard purchase would be caught
  // too.
  Signals::Get<SignalBedUpgraded>().AddUnownedListener([&](BedComponent* b, int32_t i) { upgraded.emplace_back(b, i); });
  StepOn(BedAt(0));
  ASSERT_TRUE(panel->shown());
  EXPECT_EQ(panel->txt->text, "BED");
  // The first bed's entry is 10, and the factors 1, 2 and 4 make it 10, 20 and 40.
  EXPECT_EQ(panel->costText->text, "<sprite=0>10");
  EXPECT_EQ(panel->cost2Text->text, "<sprite=0>20");
  EXPECT_EQ(panel->cost3Text->text, "<sprite=0>40");
  EXPECT_EQ(panel->icon2->sprite, "b");

  Click(*panel->buttonHard);
  EXPECT_TRUE(panel->shown()) << "too little money leaves the panel open";
  EXPECT_EQ(player.reses[ResourceType::money], 25.0f);
  EXPECT_EQ(Record(0).beds[0], EnviromentLevelType::None);
  EXPECT_TRUE(upgraded.empty());

  Click(*panel->buttonReward);
  EXPECT_FALSE(panel->shown());
  // 25 - 20 = 5.
  EXPECT_EQ(player.reses[ResourceType::money], 5.0f);
  EXPECT_EQ(Record(0).beds[0], EnviromentLevelType::Reward);
  EXPECT_TRUE(BedAt(0).models[1]->activeSelf());
  EXPECT_FALSE(BedAt(0).models[0]->activeSelf());
  EXPECT_FALSE(Offered(BedAt(0)));
  EXPECT_TRUE(Offered(BedAt(1))) << "buying the first bed offers the second at once";
  EXPECT_EQ(upgraded, (std::vector<std::pair<BedComponent*, int32_t>>{{&BedAt(0), -1}}));
  EXPECT_EQ(Events("furniture"), std::vector<std::string>{"furniture room=1 object=bed upgrade_type=reward"});

  Click(*panel->buttonSoft);  // no bed is current any more
  EXPECT_EQ(player.reses[ResourceType::money], 5.0f);
}

TEST_F(BedsAndFurnishings, EachFurnishingBoughtOpensTheNextNumberAndBedsDoNotCount) {
  Clean();
  Systems();
  player.reses[ResourceType::money] = 100;
  StepOn(BedAt(0));
  Click(*panel->buttonSoft);
  StepOff();
  EXPECT_FALSE(Offered(Env(2))) << "a bed does not advance the furnishings";

  StepOn(Env(0));
  EXPECT_EQ(panel->txt->text, "TABLE");
  EXPECT_EQ(panel->costText->text, "<sprite=0>10");
  Click(*panel->buttonHard);
  // The Soft bed took 10 and the Hard table 10 * 4 = 40, which leaves 50.
  EXPECT_EQ(player.reses[ResourceType::money], 100.0f - 10 - 40);
  EXPECT_EQ(Record(0).tables[0], EnviromentLevelType::Hard);
  // The count is 1 after a bed and a table, so only the table was counted. Number 2 opens at a
  // count of 1 and number 3 at 2.
  EXPECT_EQ(Record(0).upgradesCount, 1);
  EXPECT_TRUE(Env(0).models[3]->activeSelf());
  EXPECT_FALSE(Env(0).models[0]->activeSelf());
  EXPECT_TRUE(Offered(Env(1))) << "the other number 1 stays offered";
  EXPECT_TRUE(Offered(Env(2))) << "number 2 opens after one purchase";
  EXPECT_FALSE(Offered(Env(3))) << "number 3 waits for a second";
  EXPECT_EQ(Events("furniture").back(), "furniture room=1 object=table upgrade_type=hard");
  StepOff();

  StepOn(Env(2));
  EXPECT_EQ(panel->costText->text, "<sprite=0>4");
  Click(*panel->buttonSoft);
  EXPECT_EQ(Record(0).chairs[0], EnviromentLevelType::Soft);
  // The chair is the second furnishing bought, so number 3 opens although the window, numbered 1,
  // is still unbought.
  EXPECT_TRUE(Offered(Env(3)));
}

// Each bed and furnishing prices itself: its room's entry times the grade's factor (1, 2, 4);
// an entry the room's config lacks, or a room without one, is no price at all.
TEST_F(BedsAndFurnishings, EachPurchasePricesItsGradesFromItsRoomsEntry) {
  const HouseConfig& factors = houseConfig;
  // The second bed's entry is 15, giving 15, 30 and 60.
  EXPECT_EQ(BedAt(1).Price(EnviromentLevelType::Soft, factors), 15.0f);
  EXPECT_EQ(BedAt(1).Price(EnviromentLevelType::Reward, factors), 30.0f);
  EXPECT_EQ(BedAt(1).Price(EnviromentLevelType::Hard, factors), 60.0f);
  EXPECT_EQ(Env(1).Price(EnviromentLevelType::Soft, factors), 6.0f) << "the window's entry";
  EXPECT_EQ(Env(3).Price(EnviromentLevelType::Hard, factors), 16.0f) << "the second chair's entry";

  // The number is a zero-based index into the costs, so 3 is one past the last of three entries.
  BedAt(2).number = 3;
  EXPECT_EQ(BedAt(2).Price(EnviromentLevelType::Soft, factors), std::nullopt) << "bedsCosts has three entries";
  Env(1).number = 1;
  EXPECT_EQ(Env(1).Price(EnviromentLevelType::Soft, factors), std::nullopt) << "windowsCosts has one entry";
  // Comes last because it removes every price in the room. Bed 0 and the table still have valid
  // numbers, so the missing config alone leaves them without a price.
  room->config = nullptr;
  EXPECT_EQ(BedAt(0).Price(EnviromentLevelType::Soft, factors), std::nullopt);
  EXPECT_EQ(Env(0).Price(EnviromentLevelType::Soft, factors), std::nullopt);
}

TEST_F(BedsAndFurnishings, ClosingThePanelBuysNothingAndWalkingBackReopensIt) {
  Clean();
  Systems();
  // 100 covers any grade of the window (6, 12 or 24), so a shortage of money can't be why nothing
  // is bought.
  player.reses[ResourceType::money] = 100;
  StepOn(Env(1));
  ASSERT_TRUE(panel->shown());
  Click(*panel->Exit);
  EXPECT_FALSE(panel->shown());
  EXPECT_EQ(Record(0).windows[0], EnviromentLevelType::None);
  EXPECT_EQ(player.reses[ResourceType::money], 100.0f);
  // The character leaves the window first, so the next StepOn is a fresh arrival.
  StepOff();
  StepOn(Env(1));
  EXPECT_TRUE(panel->shown()) << "the panel opens again on the way back";
  EXPECT_EQ(panel->txt->text, "WINDOW");
}

}  // namespace
}  // namespace buildings_test
