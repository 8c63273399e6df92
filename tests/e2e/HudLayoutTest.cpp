// The screen's layout on phones of every shape, read from the same data --ui-dump writes (the
// UI as the renderer would draw it, labels measured with its fonts), not from pixels: the HUD's
// parts never share space, world labels and pointers stay off the HUD, the HUD and every open
// panel lie inside the safe area, and an open panel draws above everything but the overlays and
// takes the pointer from what is behind it. Each screen is checked with the HUD alone, with
// every counter shown, at each step of the tutorial and with each panel open.
#if FROSTFIRE_HAS_RENDER

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "buildings/EnviromentUpgradeScreen.h"
#include "data/PlayerData.h"
#include "economy/TraderScreen.h"
#include "economy/UpgradesScreen.h"
#include "economy/WorkersScreen.h"
#include "engine/Screen.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/SaveStatus.h"
#include "framework/UIScreen.h"
#include "meta/AchievementScreen.h"
#include "meta/AwayCredit.h"
#include "meta/AwayCreditScreen.h"
#include "settings/GameSettings.h"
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
  std::vector<const UiDumpElement*> hud, labels, panels;
  for (const UiDumpElement& e : frame.elements) {
    EXPECT_FALSE(e.group.empty()) << Describe(e) << " belongs to no group";
    if (!Checked(e)) continue;
    if (e.layer == UiLayer::Hud) hud.push_back(&e);
    if (e.layer == UiLayer::WorldLabel) labels.push_back(&e);
    if (e.layer == UiLayer::Panel) panels.push_back(&e);
  }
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
    const Screen::PixelRect whole{0, 0, frame.width, frame.height};
    EXPECT_TRUE(label->rect.Inside(whole)) << Describe(*label) << " is cut by the screen's edge";
    for (const UiDumpElement* part : hud)
      EXPECT_FALSE(label->rect.Intersects(part->rect)) << Describe(*label) << " is drawn over " << Describe(*part);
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
  // The first hit of the UI under an element's centre belongs to a panel.
  void ExpectPanelTakesThePointerAt(const Button& behind, const std::string& moment) {
    auto c = RectTransform::Of(behind.gameObject()).GetWorldCorners();
    const glm::vec2 centre = (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
    std::vector<Graphic*> hits = run.engine().System<UISystem>().Raycast(centre);
    ASSERT_FALSE(hits.empty()) << moment;
    EXPECT_EQ(UiGroup::Of(hits.front()->transform()).layer, UiLayer::Panel)
        << moment << ": " << hits.front()->gameObject().name << " takes the press meant for the open panel";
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
  ExpectPanelTakesThePointerAt(settingsButton, "Goals open over the settings button");
  run.Press(*goals.QuestsButton);
  Check("Goals, quests tab");
  run.Press(*goals.DailyButton);
  Check("Goals, daily tab");
  run.Press(*goals.ExitButton);

  run.Press(settingsButton);
  ASSERT_TRUE(settings.SettingsPanel->activeInHierarchy());
  Check("settings");
  ExpectPanelTakesThePointerAt(*goals.OpenPanelButton, "settings open over the Goals button");
  run.Press(*settings.ExitButton);

  const std::vector<std::pair<std::string, std::function<void()>>> panels = {
      {"trader", [&] { Find<TraderScreen>().Show(); }},
      {"upgrades", [&] { Find<UpgradesScreen>().Show(); }},
      {"furnishing", [&] { Find<EnviromentUpgradeScreen>().Show("BED", [](EnviromentLevelType) { return 10.0f; }, {}); }},
      {"away", [&] {
         Find<AwayCreditScreen>().Show(AwayCreditText(12, {{ResourceType::wood, 1440}, {ResourceType::stone, 576}}));
       }},
      {"finish", [&] {
         for (Tarvel::UIScreen* screen : run.engine().scene().FindObjectsOfType<Tarvel::UIScreen>(true))
           if (screen->gameObject().name == "FinishScreen") screen->Open();
       }},
  };
  for (const auto& [name, open] : panels) {
    open();
    run.Frames(2);
    Check(name + " panel");
  }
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
