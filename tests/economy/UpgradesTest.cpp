// UpgradeButton, UpgradesScreen and UpgradesSystem: the button's texts and greying at every
// level, purchases (exact money, top level, too little), the levels applied to the character
// (thawing, strike interval, outfit, walking speed from the next frame), the stand's screen
// opening, and the side arrow working while some upgrade is affordable.
#include <cmath>

#include <gtest/gtest.h>

#include "EconomyTestScene.h"
#include "data/Enums.h"
#include "economy/SignalSetParams.h"
#include "economy/UpgradeButton.h"
#include "buildings/UpgradesComponent.h"
#include "economy/UpgradesScreen.h"
#include "economy/UpgradesSystem.h"
#include "engine/Log.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/RecordingAnalytics.h"
#include "engine/graphics/Material.h"
#include "engine/ui/Text.h"
#include "player/PlayerControl.h"
#include "ui/LineProgressBarComponent.h"
#include "ui/SideArrowScreen.h"

namespace economy_test {
namespace {

// An upgrade button with its texts and a face image whose material greys.
struct ButtonParts {
  // The components belong to the scene and the material to UpgradesScene's `materials`, so these
  // are plain pointers that must not be used once that scene is gone.
  UpgradeButton* upgrade = nullptr;
  Material* face = nullptr;
  Text* levelText = nullptr;
};

struct UpgradesScene : EconomyTestScene {
  // Each face has its own material, because greying is a value set on the material: a shared one
  // would grey all four buttons together. Holding them by unique_ptr keeps their addresses fixed
  // while the vector grows.
  std::vector<std::unique_ptr<Material>> materials;  // one per button face
  UpgradesScreen* screen = nullptr;
  SideArrowScreen* arrow = nullptr;
  ButtonParts speed, hot, capacity, harvest;

  UpgradesScene() {
    GameObject& panel = engine.scene().CreateObject("UpgradesScreen", &CanvasObject().transform());
    panel.AddComponent<RectTransform>();
    screen = &panel.AddComponent<UpgradesScreen>();
    screen->exit = &AddButton("Exit", panel.transform());
    speed = AddUpgrade("Speed", panel.transform());
    hot = AddUpgrade("Hot", panel.transform());
    capacity = AddUpgrade("Capacity", panel.transform());
    harvest = AddUpgrade("Harvest", panel.transform());
    screen->upgradeSpeed = speed.upgrade;
    screen->upgradeHot = hot.upgrade;
    screen->upgradeCapacity = capacity.upgrade;
    screen->upgradeHarvest = harvest.upgrade;
    GameObject& arrowObject = engine.scene().CreateObject("StandArrow", &CanvasObject().transform());
    arrowObject.AddComponent<RectTransform>();
    arrow = &arrowObject.AddComponent<SideArrowScreen>();
    screen->sideArrow = arrow;
  }

  // Builds one upgrade under `parent`: a buy button with its cost label, a description and a level
  // text, all wired to the UpgradeButton. The returned parts keep the handles that the tests read,
  // above all the face material that Gray looks at.
  ButtonParts AddUpgrade(const std::string& name, Transform& parent) {
    GameObject& g = engine.scene().CreateObject(name, &parent);
    g.AddComponent<RectTransform>();
    ButtonParts parts;
    parts.upgrade = &g.AddComponent<UpgradeButton>();
    RichTextLabel* cost = nullptr;
    Button& button = AddButton("Buy", g.transform(), &cost);
    materials.push_back(std::make_unique<Material>());
    parts.face = materials.back().get();
    button.gameObject().GetComponent<Image>()->material = parts.face;
    parts.upgrade->button = &button;
    parts.upgrade->costText = cost;
    parts.upgrade->description = &engine.scene().CreateObject("Description", &g.transform()).AddComponent<RichTextLabel>();
    parts.levelText = &engine.scene().CreateObject("Level", &g.transform()).AddComponent<Text>();
    parts.upgrade->levelText = parts.levelText;
    return parts;
  }

  // Returns a reference into the player's resources, so a test can both set and read the money.
  // Setting it does not refresh the screen; that takes SetParams or Show.
  float& Money() { return player.reses[ResourceType::money]; }
  // Only the full effect counts as grey; a value between 0 and 1 reads as not grey.
  bool Gray(const ButtonParts& b) const { return b.face->GetFloat("_EffectAmount") == 1.0f; }
};

struct UpgradesSystemScene : UpgradesScene {
  // The stand has to exist before OnInit, which records the upgrade stands and points the side
  // arrow at one.
  UpgradesComponent& stand = AddStand<UpgradesComponent>("Stand", {-5, 0, 0});
  UpgradesSystem& system = AddEconomySystem<UpgradesSystem>("UpgradesSystem");
  int setParams = 0;

  UpgradesSystemScene() {
    system.OnInit();
    // Counts the signals that purchases send, not the runs of UpgradesSystem::SetParams: tests
    // that call that method directly still expect 0. Listening starts after OnInit, so nothing
    // from the start-up is counted.
    Signals::Get<SignalSetParams>().AddUnownedListener([this] { ++setParams; });
    Frames(1);
  }
  bool Open() const { return screen->gameObject().activeSelf(); }
};

// SetCost returns the price of the next row and updates the texts and the greying in the same
// call. Levels count from 0 and are shown from 1, so level 1 reads lvl 2 and asks for the cost in
// row 2, which is 40. Exactly 40 is enough and 39.9 is not. At level 3 there is no next row: the
// price is 0, the text is MAX, only the current effect is shown and the button is not grey.
TEST(UpgradeButton, ShowsTheLevelThePriceOfTheNextAndBothEffects) {
  UpgradesScene s;
  struct Case {
    int level;
    float money;
    const char* levelText;
    const char* cost;
    const char* description;
    float price;
    bool gray;
  };
  for (Case c : {Case{0, 0, "lvl 1", "<sprite=0> 10", "1<sprite=4> 0.8", 10, true},
                 Case{1, 40, "lvl 2", "<sprite=0> 40", "0.8<sprite=4> 0.6", 40, false},
                 Case{1, 39.9f, "lvl 2", "<sprite=0> 40", "0.8<sprite=4> 0.6", 40, true},
                 Case{3, 0, "lvl 4", "MAX", "0.45", 0, false}}) {
    EXPECT_EQ(s.harvest.upgrade->SetCost(c.level, s.playerConfig.harvestRate, c.money), c.price) << c.level;
    EXPECT_EQ(s.harvest.levelText->text, c.levelText);
    EXPECT_EQ(s.harvest.upgrade->costText->text, c.cost);
    EXPECT_EQ(s.harvest.upgrade->description->text, c.description);
    EXPECT_EQ(s.Gray(s.harvest), c.gray) << "level " << c.level << " with " << c.money;
  }
}

// From level 0 the two-row table still gives its next price, 5. From level 1 the next row is
// absent; the infinite price keeps every finite amount of money below it, whereas the 0 returned
// at the top level would look payable.
TEST(UpgradeButton, ATableWithoutTheNextRowIsReportedAndCanNeverBePaid) {
  UpgradesScene s;
  LogCapture log;
  std::vector<CostEffect> short_table = {{1, 0}, {2, 5}};
  EXPECT_EQ(s.speed.upgrade->SetCost(0, short_table, 100), 5.0f);
  EXPECT_TRUE(std::isinf(s.speed.upgrade->SetCost(1, short_table, 100)));
  EXPECT_TRUE(s.Gray(s.speed));
  EXPECT_TRUE(log.Contains("four rows", LogLevel::Error));
}

TEST(UpgradeButton, MovesItsLevelBarToTheLevel) {
  UpgradesScene s;
  GameObject& barObject = s.engine.scene().CreateObject("Bar", &s.harvest.upgrade->transform());
  barObject.AddComponent<RectTransform>();
  LineProgressBarComponent& bar = barObject.AddComponent<LineProgressBarComponent>();
  bar.ProgressBarImage = &s.engine.scene().CreateObject("Fill", &barObject.transform()).AddComponent<Image>();
  s.harvest.upgrade->levelBar = &bar;
  s.harvest.upgrade->SetCost(2, s.playerConfig.harvestRate, 0);
  // The level is stored at once, but the fill moves over several frames. That is why the image is
  // compared only after the frames below.
  EXPECT_EQ(bar.current, 2);
  s.Frames(70);
  EXPECT_NEAR(bar.Bars[1]->fillAmount, 0.4f, 1e-5f) << "smoothly filled to two fifths";
}

TEST(UpgradesScreen, BuyingWithExactlyThePriceLeavesNoMoney) {
  UpgradesSystemScene s;
  s.Money() = 5;  // freezeTime[1].cost
  s.screen->Show();  // greying reaches only the images shown
  EXPECT_FALSE(s.Gray(s.hot));
  // The click runs the whole chain before it returns: the money is taken, the level goes up, the
  // signal is sent, and the system's SetParams refreshes the screen. No frame is needed before the
  // checks. With 0 money left, the next price of 35 greys the button.
  s.hot.upgrade->button->onClick.Invoke();
  EXPECT_EQ(s.player.hotLevel, 1);
  EXPECT_EQ(s.Money(), 0.0f);
  EXPECT_EQ(s.setParams, 1);
  EXPECT_EQ(s.hot.levelText->text, "lvl 2") << "the screen is refreshed by SetParams";
  EXPECT_EQ(s.hot.upgrade->costText->text, "<sprite=0> 35");
  EXPECT_TRUE(s.Gray(s.hot));
}

TEST(UpgradesScreen, TooLittleMoneyOrTheTopLevelBuysNothing) {
  UpgradesSystemScene s;
  s.Money() = 9.5f;
  // The money was changed behind the screen's back, so the prices and the greying are worked out
  // again before the purchase is tried.
  s.system.SetParams();
  s.screen->UpgradeCapacity();
  EXPECT_EQ(s.player.capacityLevel, 0);
  EXPECT_EQ(s.Money(), 9.5f);

  s.player.harvestLevel = 3;
  // At the top level the price is 0 and the money is plentiful, so a comparison of money with
  // price would let the purchase through. The level itself has to stop it.
  s.Money() = 1000;
  s.system.SetParams();
  EXPECT_EQ(s.harvest.levelText->text, "lvl 4");
  EXPECT_EQ(s.harvest.upgrade->costText->text, "MAX");
  EXPECT_EQ(s.harvest.upgrade->description->text, "0.45");
  EXPECT_FALSE(s.Gray(s.harvest));
  s.harvest.upgrade->button->onClick.Invoke();
  EXPECT_EQ(s.player.harvestLevel, 3);
  EXPECT_EQ(s.Money(), 1000.0f);
  // Neither refused purchase sent the signal; the two direct SetParams calls above are not
  // counted.
  EXPECT_EQ(s.setParams, 0);
}

TEST(UpgradesScreen, EachPurchaseSendsItsTypeAndTheNewLevelShownToThePlayer) {
  struct Case {
    // Pointers to members let one loop body cover the four upgrades: `buy` is the screen's
    // purchase method and `level` the saved level that it raises.
    void (UpgradesScreen::*buy)();
    int32_t PlayerData::*level;
    const char* type;
  };
  for (const Case& c : {Case{&UpgradesScreen::UpgradeHarvest, &PlayerData::harvestLevel, "mining"},
                        Case{&UpgradesScreen::UpgradeSpeed, &PlayerData::speedLevel, "speed"},
                        Case{&UpgradesScreen::UpgradeCapacity, &PlayerData::capacityLevel, "capacity"},
                        Case{&UpgradesScreen::UpgradeHot, &PlayerData::hotLevel, "clothes"}}) {
    UpgradesSystemScene s;
    auto& sent = s.engine.System<Analytics>().Use(std::make_unique<RecordingAnalytics>());
    s.Money() = 0;
    s.system.SetParams();
    (s.screen->*c.buy)();
    EXPECT_TRUE(sent.events().empty()) << c.type << ": nothing is sent for a purchase that fails";
    // Starting from level 1 makes the event's number telling. The purchase raises the stored level
    // to 2, which the player sees as lvl 3, so sending the stored value would give 2.
    s.player.*c.level = 1;
    s.Money() = 1000;
    s.system.SetParams();
    (s.screen->*c.buy)();
    ASSERT_EQ(sent.names(), std::vector<std::string>{"upgrade"}) << c.type;
    EXPECT_EQ(sent.events()[0].data, (AnalyticsData{{"type", c.type}, {"level", "3"}})) << "level 2 reads lvl 3";
  }
}

TEST(UpgradesSystem, AppliesTheSavedLevelsAtStart) {
  // Uses the scene without the system, because the levels must be in the player's data before
  // OnInit applies them. UpgradesSystemScene runs OnInit in its constructor, while they are still
  // 0.
  UpgradesScene s;
  s.player.hotLevel = 2;
  s.player.harvestLevel = 1;
  s.player.speedLevel = 3;
  s.player.capacityLevel = 1;
  s.AddEconomySystem<UpgradesSystem>("UpgradesSystem").OnInit();
  EXPECT_EQ(s.character->freezing->freezeTime, 50.0f);
  // The timer starts full, equal to the time for the saved level, so a loaded character does not
  // begin partly frozen.
  EXPECT_EQ(s.character->freezing->freezeTimer, 50.0f);
  EXPECT_EQ(s.character->harvester->cd, 0.8f);
  EXPECT_EQ(s.character->cleaner->cd, 0.8f) << "the cleaner strikes at the harvester's pace";
  // The saved level is the index of the piece worn: hot level 2 shows clothes[2] and hides
  // clothes[0], and the axes, boots and bags follow their own levels in the same way.
  EXPECT_TRUE(s.cloth->clothes[2]->activeSelf());
  EXPECT_FALSE(s.cloth->clothes[0]->activeSelf());
  EXPECT_TRUE(s.cloth->axes[1]->activeSelf());
  EXPECT_TRUE(s.cloth->boots[3]->activeSelf());
  EXPECT_TRUE(s.cloth->bags[1]->activeSelf());
  EXPECT_EQ(s.hot.levelText->text, "lvl 3");
}

TEST(UpgradesSystem, BuyingAnyUpgradeWhileFrozenThawsAtOnce) {
  UpgradesSystemScene s;
  CharFreezingComponent& freezing = *s.character->freezing;
  s.Money() = 10;
  s.system.SetParams();
  freezing.freezed = true;
  freezing.freezeTimer = 0;
  // A harvest upgrade is bought on purpose. The cold-resistance level stays at 0, so the refill to
  // 20 shows that the thaw comes with the purchase and not with a new freeze time.
  s.screen->UpgradeHarvest();
  EXPECT_FALSE(freezing.freezed);
  EXPECT_EQ(freezing.freezeTimer, 20.0f) << "refilled to the cold-resistance level's time";
  EXPECT_EQ(s.character->harvester->cd, 0.8f);
  EXPECT_EQ(s.character->cleaner->cd, 0.8f);
  EXPECT_TRUE(s.cloth->axes[1]->activeSelf());
}

TEST(UpgradesSystem, SpeedAppliesFromTheNextFrameAndTheBootsChangeAtOnce) {
  UpgradesSystemScene s;
  PlayerControl& control = s.AddSystem<PlayerControl>("PlayerControl");
  control.OnInit();
  // Multiplied by one frame's kDt, both come to 1. The last check needs this, since it expects the
  // full new speed in the first frame after the purchase.
  control.AccelerationSmooth = 1.0f / kDt;
  control.RotationSmooth = 1.0f / kDt;
  s.game.Joystick = {1, 0, 0};
  s.Frames(30);
  // Runs one frame and returns how far the character moved along x in it. Each call therefore
  // advances the game; the distance is the speed times kDt, 4 before the purchase and 5 after it.
  auto stride = [&s] {
    const float x = s.character->transform().position().x;
    s.Frames(1);
    return s.character->transform().position().x - x;
  };
  EXPECT_NEAR(stride(), 4.0f * kDt, 1e-4f);
  s.Money() = 10;
  s.screen->UpgradeSpeed();
  EXPECT_EQ(s.player.speedLevel, 1);
  EXPECT_TRUE(s.cloth->boots[1]->activeSelf());
  EXPECT_FALSE(s.cloth->boots[0]->activeSelf());
  EXPECT_NEAR(stride(), 5.0f * kDt, 1e-4f);
}

TEST(UpgradesSystem, OpensAtAnOpenStandForThePlayerAndClosesWhenTheyLeave) {
  UpgradesSystemScene s;
  // Lies between the two first prices, so opening must grey one button and not the other: 5 for
  // the cold resistance can be paid, 10 for the speed cannot.
  s.Money() = 7;
  ASSERT_EQ(s.game.upgradeHouses.size(), 1u);
  EXPECT_EQ(s.game.dictTransUpgrader.Find(&s.stand.transform()), &s.stand);
  Transform& me = s.character->transform();
  s.stand.toucher->TriggerEnterEvent2.Invoke(me, s.stand.transform());
  EXPECT_FALSE(s.Open()) << "a dormant stand sells nothing";
  s.stand.SetHot();
  s.stand.toucher->TriggerEnterEvent2.Invoke(me, s.stand.transform());
  EXPECT_TRUE(s.Open());
  EXPECT_TRUE(s.game.upgradesOpened);
  EXPECT_FALSE(s.Gray(s.hot)) << "5 is within reach";
  EXPECT_TRUE(s.Gray(s.speed)) << "greyed as it opens: 10 is not";
  s.stand.toucher->TriggerExitEvent.Invoke(me);
  EXPECT_FALSE(s.Open());
  EXPECT_FALSE(s.game.upgradesOpened);
}

TEST(UpgradesSystem, TheSideArrowWorksWhileSomeUpgradeIsAffordable) {
  UpgradesSystemScene s;
  EXPECT_EQ(s.arrow->target.get(), &s.stand.transform());
  struct Case {
    float money;
    int32_t harvest, hot, speed, capacity;
    bool work;
  };
  // The cheapest first price is 5, so 4.9 falls short. With the other three at the top, hot level
  // 1 needs 35, so 34 is too little. With all four at level 3 nothing is left to buy, and 1000
  // does not switch the arrow on. In the last case only the fourth harvest level remains, and 90
  // pays for it.
  for (Case c : {Case{4.9f, 0, 0, 0, 0, false}, Case{5, 0, 0, 0, 0, true}, Case{34, 3, 1, 3, 3, false},
                 Case{35, 3, 1, 3, 3, true}, Case{1000, 3, 3, 3, 3, false}, Case{90, 2, 3, 3, 3, true}}) {
    s.Money() = c.money;
    s.player.harvestLevel = c.harvest;
    s.player.hotLevel = c.hot;
    s.player.speedLevel = c.speed;
    s.player.capacityLevel = c.capacity;
    s.Frames(1);
    EXPECT_EQ(s.arrow->work, c.work) << c.money << " money";
  }
}

}  // namespace
}  // namespace economy_test
