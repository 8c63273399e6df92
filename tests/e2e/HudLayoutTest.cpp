// The screen's layout on phones of every shape, read from the same data --ui-dump writes (the
// UI as the renderer would draw it, labels measured with its fonts), not from pixels: the HUD's
// parts never share space, world labels and pointers stay off the HUD, the HUD, the world labels
// and every open panel lie inside the safe area, and an open panel draws above everything but
// the overlays (the developer panels, the keypad) and takes the pointer from what is behind it.
// Each screen is checked with the HUD alone, with every counter shown, at each step of the
// tutorial, with each panel open, with the keypad up, and near the house with its labels.
#if FROSTFIRE_HAS_RENDER

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "buildings/EnviromentUpgradeScreen.h"
#include "buildings/HouseComponent.h"
#include "data/GameData.h"
#include "data/HouseData.h"
#include "data/PlayerData.h"
#include "devtools/Cheats.h"
#include "economy/TraderScreen.h"
#include "economy/UpgradesScreen.h"
#include "economy/WorkersScreen.h"
#include "engine/Screen.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenKeyboard.h"
#include "engine/ui/UISystem.h"
#include "framework/SaveStatus.h"
#include "framework/UIScreen.h"
#include "meta/AchievementScreen.h"
#include "meta/AwayCredit.h"
#include "meta/AwayCreditScreen.h"
#include "player/TriggerListenerComponent.h"
#include "settings/GameSettings.h"
#include "settings/VibroPanelComponent.h"
#include "support/GameRun.h"
#include "support/PrintCase.h"

namespace e2e_test {

using test_support::GameRun;

namespace {

const UiAtlas& Atlas() {
  static const UiAtlas atlas = [] {
    UiAtlasSources sources;
    sources.spritesDir = std::filesystem::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "sprites";
    return UiAtlas::Build(sources);
  }();
  return atlas;
}

struct ScreenCase : test_support::NamedCase {
  int width = 0, height = 0;
  Screen::Insets insets;  // a notch, rounded corners, a home indicator
};

std::string Describe(const UiDumpElement& e) {
  std::ostringstream out;
  out << e.path << " (" << e.group << ") [" << e.rect.x << ", " << e.rect.y << ", " << e.rect.w << ", " << e.rect.h
      << "]";
  return out.str();
}

bool Checked(const UiDumpElement& e) { return !e.backdrop; }

// Every rule of the layout on one frame; `moment` names the frame in failures.
void ExpectLayoutHolds(const UiDumpFrame& frame, const std::string& moment) {
  SCOPED_TRACE(moment);
  std::vector<const UiDumpElement*> hud, labels, panels, overlays;
  for (const UiDumpElement& e : frame.elements) {
    EXPECT_FALSE(e.group.empty()) << Describe(e) << " belongs to no group";
    if (!Checked(e)) continue;
    if (e.layer == UiLayer::Hud) hud.push_back(&e);
    if (e.layer == UiLayer::WorldLabel) labels.push_back(&e);
    if (e.layer == UiLayer::Panel) panels.push_back(&e);
    if (e.layer == UiLayer::Overlay) overlays.push_back(&e);
  }
  const Screen::PixelRect whole{0, 0, frame.width, frame.height};
  ASSERT_FALSE(hud.empty()) << "the HUD is drawn";
  for (size_t i = 0; i < hud.size(); ++i) {
    EXPECT_TRUE(hud[i]->rect.Inside(frame.safeArea)) << Describe(*hud[i]) << " lies outside the safe area";
    for (size_t j = i + 1; j < hud.size(); ++j) {
      if (hud[i]->group != hud[j]->group) {
        EXPECT_FALSE(hud[i]->rect.Intersects(hud[j]->rect)) << Describe(*hud[i]) << " meets " << Describe(*hud[j]);
      }
    }
  }
  for (const UiDumpElement* label : labels) {
    EXPECT_TRUE(label->rect.Inside(frame.safeArea)) << Describe(*label) << " runs out of the safe area";
    for (const UiDumpElement* part : hud)
      EXPECT_FALSE(label->rect.Intersects(part->rect)) << Describe(*label) << " is drawn over " << Describe(*part);
  }
  // The keypad stands on the screen's bottom edge, as a phone's own keyboard does; the
  // developer panels keep to the safe area.
  for (const UiDumpElement* overlay : overlays) {
    EXPECT_TRUE(overlay->rect.Inside(overlay->group == "keypad" ? whole : frame.safeArea))
        << Describe(*overlay) << " runs out of the " << (overlay->group == "keypad" ? "screen" : "safe area");
  }
  int lowestPanel = -1;
  for (const UiDumpElement* panel : panels) {
    EXPECT_TRUE(panel->rect.Inside(frame.safeArea)) << Describe(*panel) << " runs out of the safe area";
    if (lowestPanel < 0 || panel->order < lowestPanel) lowestPanel = panel->order;
  }
  if (lowestPanel < 0) return;
  for (const UiDumpElement& e : frame.elements) {
    if (e.layer != UiLayer::Panel && e.layer != UiLayer::Overlay) {
      EXPECT_LT(e.order, lowestPanel) << Describe(e) << " is drawn over an open panel";
    }
  }
}

class HudLayout : public ::testing::TestWithParam<ScreenCase> {
 protected:
  HudLayout() {
    const ScreenCase& c = GetParam();
    Screen& screen = run.engine().System<Screen>();
    screen.SetSize(c.width, c.height);
    screen.SetSafeAreaInsets(c.insets);
    run.Frames(3);
  }

  UiDumpFrame Dump() { return CollectUiDump(run.engine(), Atlas()); }
  void Check(const std::string& moment) { ExpectLayoutHolds(Dump(), std::string(GetParam().name) + ", " + moment); }
  // The end of a frame's UI work (layout, then the world labels' places) after a change made
  // outside the frame, which the next frame's systems would undo.
  void CheckNow(const std::string& moment) {
    run.engine().System<UISystem>().EndFrame();
    Check(moment);
  }
  template <class T>
  T& Find() {
    T* found = run.engine().scene().FindObjectOfType<T>(true);
    EXPECT_NE(found, nullptr);
    return *found;
  }
  // The first hit of the UI under an element's centre belongs to the open panel's group.
  void ExpectPanelTakesThePointerAt(const Button& behind, const std::string& panelGroup, const std::string& moment) {
    auto c = RectTransform::Of(behind.gameObject()).GetWorldCorners();
    ExpectPanelTakesThePointerAt((glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f, panelGroup, moment);
  }
  void ExpectPanelTakesThePointerAt(glm::vec2 point, const std::string& panelGroup, const std::string& moment) {
    std::vector<Graphic*> hits = run.engine().System<UISystem>().Raycast(point);
    ASSERT_FALSE(hits.empty()) << moment << ": nothing takes the pointer from the world";
    EXPECT_EQ(UiGroup::Of(hits.front()->transform()).group, panelGroup)
        << moment << ": " << hits.front()->gameObject().name << " takes the press meant for the open panel";
  }
  glm::vec2 ScreenCentre() {
    const Screen& screen = run.engine().System<Screen>();
    return {static_cast<float>(screen.width()) * 0.5f, static_cast<float>(screen.height()) * 0.5f};
  }

  GameRun run;
};

TEST_P(HudLayout, TheHudAloneAndWithEveryCounterShown) {
  Check("HUD at the start");
  // Five digits of money; a full bag of goods, with a row for each.
  run.player().reses[ResourceType::money] = 88888;
  for (auto type : {ResourceType::wood, ResourceType::stone, ResourceType::wheat, ResourceType::bread})
    run.player().reses[type] = 25;
  run.Frames(3);
  Check("every resource row");
  run.engine().System<Tarvel::SaveStatus>().Failed("the disk is full");
  run.Frames(2);
  Find<WorkersScreen>().Upd(3, 12);
  CheckNow("every resource row, the workers counter and the save warning");
}

TEST_P(HudLayout, EveryStepOfTheTutorial) {
  for (int step = 0; step <= static_cast<int>(TutorStep::end); ++step) {
    run.player().tutorialStep = static_cast<TutorStep>(step);
    run.Frames(3);
    Check("tutorial step " + std::to_string(step));
    // The banner reads as on an upright phone: no wider than a 9:16 screen of this height, and
    // centred in the safe area.
    const UiDumpFrame frame = Dump();
    for (const UiDumpElement& e : frame.elements) {
      if (e.path != "Canvas/TutorialScreens/Tutorial") continue;
      EXPECT_LE(e.rect.w, static_cast<float>(frame.height) * 9.0f / 16.0f) << Describe(e) << " at step " << step;
      const float safeCentre = static_cast<float>(frame.safeArea.x) + static_cast<float>(frame.safeArea.width) * 0.5f;
      EXPECT_NEAR(e.rect.x + e.rect.w * 0.5f, safeCentre, 1.0f) << Describe(e) << " at step " << step;
    }
  }
}

TEST_P(HudLayout, EveryPanelOpen) {
  AchievementScreen& goals = Find<AchievementScreen>();
  ASSERT_TRUE(goals.OpenPanelButton && goals.QuestsButton && goals.DailyButton && goals.ExitButton);
  GameSettings& settings = Find<GameSettings>();
  ASSERT_TRUE(settings.ShowButton && settings.ExitButton);
  const Button& settingsButton = *settings.ShowButton;
  run.Press(*goals.OpenPanelButton);
  ASSERT_TRUE(goals.gameObject().activeInHierarchy());
  Check("Goals, achievements tab");
  ExpectPanelTakesThePointerAt(settingsButton, "goals-panel", "Goals open over the settings button");
  run.Press(*goals.QuestsButton);
  Check("Goals, quests tab");
  run.Press(*goals.DailyButton);
  Check("Goals, daily tab");
  run.Press(*goals.ExitButton);

  run.Press(settingsButton);
  ASSERT_TRUE(settings.SettingsPanel->activeInHierarchy());
  Check("settings");
  ExpectPanelTakesThePointerAt(*goals.OpenPanelButton, "settings-panel", "settings open over the Goals button");
  run.Press(*settings.ExitButton);

  // Each panel alone, opened and closed the way the game does; `group` is what takes the pointer.
  struct Panel {
    std::string name, group;
    std::function<void()> open, close;
  };
  EnviromentUpgradeScreen& purchase = Find<EnviromentUpgradeScreen>();
  VibroPanelComponent& haptics = Find<VibroPanelComponent>();
  Cheats& cheats = Find<Cheats>();
  auto price = [](EnviromentLevelType) { return 10.0f; };
  const std::vector<Panel> panels = {
      {"trader", "trader-panel", [&] { Find<TraderScreen>().Show(); }, [&] { Find<TraderScreen>().Hide(); }},
      {"upgrades", "upgrades-panel", [&] { Find<UpgradesScreen>().Show(); }, [&] { Find<UpgradesScreen>().Hide(); }},
      {"bed", "furnishing-panel", [&] { purchase.Show("BED", price, {}); }, [&] { purchase.Hide(); }},
      {"furnishing", "furnishing-panel", [&] { purchase.Show("WARDROBE", price, {}); }, [&] { purchase.Hide(); }},
      {"haptics", "haptics-panel", [&] { haptics.Hide(); }, [&] { haptics.Hide(); }},
      {"cheats", "cheats", [&] { cheats.CheatsPanelToggle(true); }, [&] { cheats.CheatsPanelToggle(false); }},
      {"away", "away",
       [&] { Find<AwayCreditScreen>().Show(AwayCreditText(12, {{ResourceType::wood, 1440}, {ResourceType::stone, 576}})); },
       [&] { Find<AwayCreditScreen>().Hide(); }},
  };
  for (const Panel& panel : panels) {
    panel.open();
    run.Frames(2);
    Check(panel.name + " panel");
    if (panel.name != "cheats") {  // the cheats panel is a strip at the side, not a dialog
      ExpectPanelTakesThePointerAt(settingsButton, panel.group, panel.name + " open over the settings button");
      ExpectPanelTakesThePointerAt(ScreenCentre(), panel.group, panel.name + " open over the joystick's ground");
    }
    panel.close();
  }
  // The haptics panel opens from the cheats panel's button and stands beside it.
  cheats.CheatsPanelToggle(true);
  haptics.Hide();
  run.Frames(2);
  const UiDumpFrame developer = Dump();
  ExpectLayoutHolds(developer, std::string(GetParam().name) + ", the cheats and haptics panels");
  for (const UiDumpElement& a : developer.elements) {
    if (a.group != "haptics-panel" || a.backdrop) continue;
    for (const UiDumpElement& b : developer.elements)
      if (b.group == "cheats") {
        EXPECT_FALSE(a.rect.Intersects(b.rect)) << Describe(a) << " meets " << Describe(b);
      }
  }
  haptics.Hide();
  cheats.CheatsPanelToggle(false);

  // The tutorial's arrow on a button of an open panel draws over the panel, not under it.
  run.player().tutorialStep = TutorStep::sellForHot;
  run.player().reses[ResourceType::money] = 0;
  run.player().reses[ResourceType::wood] = 10;
  Find<TraderScreen>().Show();
  run.Frames(3);
  const UiDumpFrame selling = Dump();
  ExpectLayoutHolds(selling, std::string(GetParam().name) + ", the tutorial's arrow on the trader's Sell all");
  auto arrow = std::find_if(selling.elements.begin(), selling.elements.end(),
                            [](const UiDumpElement& e) { return e.group == "tutorial-pointer"; });
  ASSERT_NE(arrow, selling.elements.end()) << "the tutorial points at Sell all";
  for (const UiDumpElement& e : selling.elements)
    if (e.group == "trader-panel") {
      EXPECT_LT(e.order, arrow->order) << Describe(e) << " covers the tutorial's arrow";
    }
  Find<TraderScreen>().Hide();

  // The access code's keypad over the cheats' opener, then the finish panel over everything.
  run.engine().System<ScreenKeyboard>().Open("12", KeyboardLayout::NumberPad);
  run.Frames(1);
  UiDumpFrame withKeypad = Dump();
  ExpectLayoutHolds(withKeypad, std::string(GetParam().name) + ", keypad");
  EXPECT_TRUE(std::any_of(withKeypad.elements.begin(), withKeypad.elements.end(), [](const UiDumpElement& e) {
    return e.group == "keypad" && e.layer == UiLayer::Overlay && e.text == "12";
  })) << "the keypad and its typed text are in the dump";
  EXPECT_EQ(withKeypad.elements.back().group, "keypad") << "the keypad draws over everything";
  run.engine().System<ScreenKeyboard>().Close();
  for (Tarvel::UIScreen* screen : run.engine().scene().FindObjectsOfType<Tarvel::UIScreen>(true))
    if (screen->gameObject().name == "FinishScreen") screen->Open();
  run.Frames(2);
  Check("finish panel");
}

// The house's label with every line of its price, beside the campfires' labels, near the house.
TEST_P(HudLayout, TheHouseAndCampfireLabels) {
  HouseComponent& house = *run.game().house;
  ASSERT_TRUE(house.house);
  house.house->level = 1;
  house.house->money = house.house->wood = house.house->stone = 0;
  const glm::vec3 zone = (house.toucher ? house.toucher->transform() : house.transform()).position();
  auto labelShown = [&] {
    const UiDumpFrame frame = Dump();
    return std::any_of(frame.elements.begin(), frame.elements.end(),
                       [](const UiDumpElement& e) { return e.group == "house-labels" && e.text; });
  };
  ASSERT_TRUE(run.WalkTo(zone, [&] { return test_support::FlatDistance(run.CharacterPosition(), zone) < 8.0f && labelShown(); }, 60 * 40))
      << "the house's label comes into view";
  Check("the house's label near the house");
}

INSTANTIATE_TEST_SUITE_P(
    Phones, HudLayout,
    testing::Values(ScreenCase{"Portrait540x960", 540, 960, {}},
                    ScreenCase{"Portrait720x1280", 720, 1280, {}},
                    ScreenCase{"Notched1080x2340", 1080, 2340, {0, 132, 0, 63}},
                    ScreenCase{"Notched1284x2778", 1284, 2778, {0, 141, 0, 102}},
                    ScreenCase{"Notched1170x2532", 1170, 2532, {0, 141, 0, 102}},
                    ScreenCase{"Tall1080x2520", 1080, 2520, {0, 110, 0, 60}},
                    ScreenCase{"Landscape1280x720", 1280, 720, {}},
                    ScreenCase{"NotchedLandscape2340x1080", 2340, 1080, {132, 0, 132, 63}},
                    ScreenCase{"Landscape1920x1080", 1920, 1080, {}}),
    test_support::CaseName());

}  // namespace
}  // namespace e2e_test

#endif
