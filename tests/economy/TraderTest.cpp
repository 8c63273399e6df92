// TraderScreen and TraderSystem: the offers and labels for what the bag holds, single sales and
// selling everything, the screen opening only at an open trader for the player and closing
// without a sale when the player leaves, and the side arrow working exactly while the bag is full.
#include <gtest/gtest.h>

#include "EconomyTestScene.h"
#include "data/Enums.h"
#include "buildings/TraderComponent.h"
#include "economy/TraderScreen.h"
#include "economy/TraderSystem.h"
#include "engine/audio/Audio.h"
#include "ui/SideArrowScreen.h"

namespace economy_test {
namespace {

// Builds a trader screen with its buttons, labels and side arrow, and checks what it offers, pays
// and shows. The screen tests call PreStart, fill the bag with Carry, then Show, and sell through
// the buttons; the bag and the money in the player's data are the shared state they read back.
// TraderSystemScene adds a stand and the system, whose OnInit hands the screen its player, so
// those tests need no PreStart. There the screen opens and closes through the stand's touch
// events, raised by hand or by physics, and a frame updates the arrow.
struct TraderScene : EconomyTestScene {
  TraderScreen* screen = nullptr;
  SideArrowScreen* arrow = nullptr;
  RichTextLabel* wood = nullptr;
  RichTextLabel* stone = nullptr;
  RichTextLabel* wheat = nullptr;
  RichTextLabel* bread = nullptr;
  RichTextLabel* all = nullptr;

  TraderScene() {
    GameObject& panel = engine.scene().CreateObject("TraderScreen", &CanvasObject().transform());
    panel.AddComponent<RectTransform>();
    screen = &panel.AddComponent<TraderScreen>();
    screen->nothing = &engine.scene().CreateObject("Nothing", &panel.transform());
    screen->exit = &AddButton("Exit", panel.transform());
    // AddButton also hands back the button's label through its last argument, so the label
    // pointers are null until these calls have run and can be given to the screen only afterwards.
    screen->sellWood = &AddButton("SellWood", panel.transform(), &wood);
    screen->sellStone = &AddButton("SellStone", panel.transform(), &stone);
    screen->sellFood = &AddButton("SellFood", panel.transform(), &wheat);
    screen->sellBread = &AddButton("SellBread", panel.transform(), &bread);
    screen->sellAll = &AddButton("SellAll", panel.transform(), &all);
    screen->sellWoodText = wood;
    screen->sellStoneText = stone;
    screen->sellFoodText = wheat;
    screen->sellBreadText = bread;
    screen->sellAllText = all;
    GameObject& arrowObject = engine.scene().CreateObject("TraderArrow", &CanvasObject().transform());
    arrowObject.AddComponent<RectTransform>();
    arrow = &arrowObject.AddComponent<SideArrowScreen>();
    screen->sideArrow = arrow;
  }

  // Sets the four goods outright instead of adding to them, so a second call replaces the load.
  // Money stays as it was, which lets a test set it separately.
  void Carry(float w, float s, float h, float b) {
    player.reses[ResourceType::wood] = w;
    player.reses[ResourceType::stone] = s;
    player.reses[ResourceType::wheat] = h;
    player.reses[ResourceType::bread] = b;
  }
  bool Shown(const Ref<Button>& button) const { return button->gameObject().activeSelf(); }
  bool Open() const { return screen->gameObject().activeSelf(); }
};

// A trader system over a scene with one trader.
struct TraderSystemScene : TraderScene {
  // The base constructor has already built the screen when these members are made, and the stand
  // comes before the system. Both orders matter, since OnInit lists the traders and sets up the
  // screen.
  TraderComponent& stand = AddStand<TraderComponent>("Trader", {5, 0, 0});
  TraderSystem& system = AddEconomySystem<TraderSystem>("TraderSystem");

  TraderSystemScene() {
    system.OnInit();
    Frames(1);  // the trader's first frame closes it
  }
  // Raises the toucher's event directly, without moving a body, so the tests that use it check the
  // system's reaction apart from physics.
  void Enter(Transform& who) { stand.toucher->TriggerEnterEvent2.Invoke(who, stand.transform()); }
  void Leave(Transform& who) { stand.toucher->TriggerExitEvent.Invoke(who); }
  Transform& PlayerTransform() { return character->transform(); }
};

// The labels round but the payment does not. At 0.5 for wood and 0.75 for stone, 3 wood and 2
// stone are worth 1.5 each and both show 2. With 1 for the bread the sum is 4, whereas adding the
// rounded labels would give 5.
TEST(TraderScreen, OffersWholeAmountsAtTheConfiguredPricesAndSellAllPaysTheExactSum) {
  TraderScene s;
  s.screen->PreStart(s.player, s.traderConfig, s.game);
  s.Carry(3, 2, 0, 1);
  s.screen->Show();

  EXPECT_EQ(s.wood->text, "3<sprite=4><sprite=0>2") << "1.5 shows as 2";
  EXPECT_EQ(s.stone->text, "2<sprite=4><sprite=0>2");
  EXPECT_EQ(s.bread->text, "1<sprite=4><sprite=0>1");
  EXPECT_EQ(s.all->text, "<sprite=4><sprite=0>4");
  EXPECT_TRUE(s.Shown(s.screen->sellWood));
  EXPECT_TRUE(s.Shown(s.screen->sellStone));
  EXPECT_FALSE(s.Shown(s.screen->sellFood)) << "no wheat, no wheat button";
  EXPECT_TRUE(s.Shown(s.screen->sellBread));
  EXPECT_TRUE(s.Shown(s.screen->sellAll));
  EXPECT_FALSE(s.screen->nothing->activeSelf());
  EXPECT_TRUE(s.game.traderOpened);

  s.screen->sellAll->onClick.Invoke();
  EXPECT_EQ(s.player.reses[ResourceType::money], 4.0f) << "1.5 + 1.5 + 1, fractions kept";
  EXPECT_EQ(s.player.ResesCount(), 0.0f);
  EXPECT_FALSE(s.Open()) << "selling everything closes the screen";
  EXPECT_FALSE(s.game.traderOpened);
}

TEST(TraderScreen, WithAnEmptyBagShowsOnlyTheNothingNoticeAndTheExit) {
  TraderScene s;
  s.screen->PreStart(s.player, s.traderConfig, s.game);
  s.player.reses[ResourceType::money] = 12;  // money is not for sale
  s.screen->Show();
  for (const Ref<Button>* b : {&s.screen->sellWood, &s.screen->sellStone, &s.screen->sellFood, &s.screen->sellBread,
                               &s.screen->sellAll})
    EXPECT_FALSE(s.Shown(*b)) << (*b)->gameObject().name;
  EXPECT_TRUE(s.screen->nothing->activeSelf());
  EXPECT_TRUE(s.Shown(s.screen->exit));
  EXPECT_EQ(s.all->text, "<sprite=4><sprite=0>0");
}

TEST(TraderScreen, ASingleSaleKeepsTheScreenOpenWithTheRemainingButtons) {
  TraderScene s;
  s.screen->PreStart(s.player, s.traderConfig, s.game);
  s.Carry(3, 2, 4, 0);
  s.screen->Show();
  s.screen->sellWood->onClick.Invoke();

  EXPECT_EQ(s.player.reses[ResourceType::money], 1.5f);
  EXPECT_EQ(s.player.reses[ResourceType::wood], 0.0f);
  EXPECT_TRUE(s.Open());
  EXPECT_TRUE(s.game.traderOpened);
  EXPECT_FALSE(s.Shown(s.screen->sellWood));
  EXPECT_TRUE(s.Shown(s.screen->sellStone));
  EXPECT_TRUE(s.Shown(s.screen->sellFood));
  EXPECT_EQ(s.all->text, "<sprite=4><sprite=0>6") << "1.5 + 4 after the wood is gone";
  EXPECT_EQ(s.engine.System<Audio>().played().back(), SoundEffect::Coin) << "a sale rings in coins";

  s.screen->sellFood->onClick.Invoke();
  s.screen->sellStone->onClick.Invoke();
  EXPECT_EQ(s.player.reses[ResourceType::money], 7.0f);
  EXPECT_TRUE(s.screen->nothing->activeSelf()) << "the last sale leaves only the notice";
  EXPECT_FALSE(s.Shown(s.screen->sellAll));
}

// The amount to pay is fixed when the offers are worked out. Show sees 4 wood, worth 2; a sale
// that counted the bag again would pay 5 for the 10 now in it.
TEST(TraderScreen, PaysTheOfferOfTheLastCostsNotTheBagOfNow) {
  TraderScene s;
  s.screen->PreStart(s.player, s.traderConfig, s.game);
  s.Carry(4, 0, 0, 0);
  s.screen->Show();
  s.player.reses[ResourceType::wood] = 10;  // picked up while the screen was open
  s.screen->SellWood();
  EXPECT_EQ(s.player.reses[ResourceType::money], 2.0f);
}

TEST(TraderSystem, ListsTheTradersAndOpensOnlyAnOpenTraderForThePlayer) {
  TraderSystemScene s;
  ASSERT_EQ(s.game.traderHouse.size(), 1u);
  EXPECT_EQ(s.game.traderHouse[0].get(), &s.stand);
  EXPECT_EQ(s.game.dictTransTrader.Find(&s.stand.transform()), &s.stand);
  EXPECT_EQ(s.screen->player, &s.player);
  EXPECT_FALSE(s.Open()) << "hidden from the start";

  s.Enter(s.PlayerTransform());
  EXPECT_FALSE(s.Open()) << "a dormant trader does not trade";
  // Opening the stand does not open the screen, even though the player's enter event came earlier.
  // It takes a new enter event from the player, as the last lines show.
  s.stand.SetHot();
  GameObject& other = s.engine.scene().CreateObject("Worker");
  s.Enter(other.transform());
  EXPECT_FALSE(s.Open()) << "only the player opens it";
  s.Enter(s.PlayerTransform());
  EXPECT_TRUE(s.Open());
  EXPECT_TRUE(s.game.traderOpened);
}

// Closing by leaving must not go through a sale: the 5 wood stay in the bag and the money stays at
// 0.
TEST(TraderSystem, LeavingTheTraderClosesTheScreenWithoutSelling) {
  TraderSystemScene s;
  s.stand.SetHot();
  s.Carry(5, 1, 0, 0);
  s.Enter(s.PlayerTransform());
  ASSERT_TRUE(s.Open());
  GameObject& other = s.engine.scene().CreateObject("Worker");
  s.Leave(other.transform());
  EXPECT_TRUE(s.Open()) << "someone else leaving changes nothing";
  s.Leave(s.PlayerTransform());
  EXPECT_FALSE(s.Open());
  EXPECT_FALSE(s.game.traderOpened);
  EXPECT_EQ(s.player.reses[ResourceType::wood], 5.0f);
  EXPECT_EQ(s.player.reses[ResourceType::money], 0.0f);
}

TEST(TraderSystem, OpensThroughThePhysicsContactOfTheCharacter) {
  TraderSystemScene s;
  s.stand.SetHot();
  s.Frames(2);
  EXPECT_FALSE(s.Open()) << "the character stands out of the trader's sphere";
  // The stand is at x = 5, so this puts the character 0.2 from its centre along x, and the later
  // move to -5 takes it 10 away. No event is raised by hand here; the frames have to produce the
  // contact.
  s.character->transform().SetPosition({4.8f, 1.08f, 0});
  s.Frames(2);
  EXPECT_TRUE(s.Open());
  s.character->transform().SetPosition({-5, 1.08f, 0});
  s.Frames(2);
  EXPECT_FALSE(s.Open());
}

TEST(TraderSystem, TheSideArrowWorksExactlyWhileTheBagIsFull) {
  TraderSystemScene s;
  EXPECT_EQ(s.arrow->target.get(), &s.stand.transform());
  EXPECT_EQ(s.arrow->center.get(), &s.character->transform());
  struct Case {
    float wood, stone;
    int32_t capacityLevel;
    bool work;
  };
  // The amounts of all goods count together against the capacity of the level. At level 0, 6 + 3 =
  // 9 is not full but 6 + 4 = 10 is. At level 1, 12 is no longer full, while 10 + 5 = 15 is.
  for (Case c : {Case{10, 0, 0, true}, Case{6, 3, 0, false}, Case{6, 4, 0, true}, Case{12, 0, 1, false},
                 Case{10, 5, 1, true}}) {
    s.Carry(c.wood, c.stone, 0, 0);
    s.player.reses[ResourceType::money] = 100;  // not in the bag
    s.player.capacityLevel = c.capacityLevel;
    // The system sets the arrow during a frame, so the new bag shows in `work` only after this
    // one.
    s.Frames(1);
    EXPECT_EQ(s.arrow->work, c.work) << c.wood << " wood, " << c.stone << " stone, capacity level " << c.capacityLevel;
  }
}

}  // namespace
}  // namespace economy_test
