// FitInSafeArea's eases and the UISystem fades they draw with: a hidden panel is closed at once
// for the game and the hit test, and drawn shrinking and fading for its close time only; shown
// again mid-way it turns back without a jump; destroyed mid-way (itself, its canvas, the scene,
// the engine) it leaves nothing behind. Also the fit itself on a short screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ui/FitInSafeArea.h"
#include "engine/ui/ScreenShade.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTestScene.h"
#include "support/PrintCase.h"

namespace {

using test_support::kFrameTime;

// The fade the window draws a graphic at this frame; nothing when it does not draw it.
std::optional<float> DrawnFade(UiTestScene& ui, const Graphic& graphic) {
  for (const UISystem::DrawnGraphic& d : ui.engine.System<UISystem>().FrameDrawOrder())
    if (d.graphic == &graphic) return d.fade;
  return std::nullopt;
}

bool InDrawOrder(UiTestScene& ui, const Graphic& graphic) {
  std::vector<Graphic*> order = ui.engine.System<UISystem>().DrawOrder();
  return std::find(order.begin(), order.end(), &graphic) != order.end();
}

// A panel (600 x 800, fitted whole on the 1080 x 1920 screen) with an OK button, over a HUD
// button at the same place.
class PanelEase : public ::testing::Test {
 protected:
  explicit PanelEase(EngineSettings settings = {}) : ui(1080, 1920, std::move(settings)) {
    ui.AddButton("Bag", {0, -300}, {200, 100}).onClick.AddUnownedListener([this] { ++bagClicks; });
    window = &ui.AddImage("Window", {0, 0}, {600, 800});
    fit = &window->gameObject().AddComponent<FitInSafeArea>();
    ok = &ui.AddButton("Ok", {0, 0}, {200, 100});
    ok->transform().SetParent(&window->transform(), false);
    ok->GetComponent<RectTransform>()->SetAnchoredPosition({0, -300});
    ok->onClick.AddUnownedListener([this] { ++okClicks; });
  }

  float Scale() const { return window->transform().localScale().x; }
  double Now() { return ui.engine.time().unscaledTime(); }
  void OpenFully() { ui.engine.Seconds(FitInSafeArea::kOpenTime + 0.05); }

  static constexpr glm::vec2 kOkPixel{540, 660};
  UiTestScene ui;
  Image* window = nullptr;
  FitInSafeArea* fit = nullptr;
  Button* ok = nullptr;
  int okClicks = 0, bagClicks = 0;
};

TEST_F(PanelEase, AHiddenPanelIsDrawnClosingForItsCloseTimeThenGoneAndTakesNoInputMeanwhile) {
  OpenFully();
  ASSERT_FLOAT_EQ(Scale(), 1.0f);
  ui.Tap(kOkPixel);
  ASSERT_EQ(okClicks, 1);

  window->gameObject().SetActive(false);
  const double hiddenAt = Now();
  EXPECT_FALSE(InDrawOrder(ui, *window)) << "the game and the UI dump see it closed at once";
  EXPECT_FALSE(InDrawOrder(ui, *ok->GetComponent<Image>()));
  EXPECT_TRUE(fit->closing());

  float lastFade = 1.0f, lastScale = 1.0f;
  int drawnFrames = 0;
  while (Now() - hiddenAt < FitInSafeArea::kCloseTime + 0.1) {
    const double elapsed = Now() - hiddenAt;
    const std::optional<float> fade = DrawnFade(ui, *window);
    if (elapsed < FitInSafeArea::kCloseTime - 1e-6) {
      ++drawnFrames;
      ASSERT_TRUE(fade) << "drawn " << elapsed << " s after it was hidden";
      EXPECT_LE(*fade, lastFade);
      EXPECT_GT(*fade, 0.0f);
      EXPECT_EQ(DrawnFade(ui, *ok->GetComponent<Image>()), fade) << "what is on the panel fades with it";
      EXPECT_LE(Scale(), lastScale);
      EXPECT_GE(Scale(), FitInSafeArea::kOpenFrom);
      lastFade = *fade;
      lastScale = Scale();
    } else {
      EXPECT_FALSE(fade) << "still drawn " << elapsed << " s after it was hidden";
      EXPECT_FALSE(fit->closing());
    }
    ui.Tap(kOkPixel);
  }
  EXPECT_EQ(drawnFrames, static_cast<int>(std::ceil(FitInSafeArea::kCloseTime / kFrameTime)));
  EXPECT_LT(lastFade, 0.2f) << "it fades out";
  EXPECT_LT(lastScale, 0.92f) << "and shrinks back towards where the open starts";
  EXPECT_EQ(okClicks, 1) << "the closing panel's button took a tap";
  EXPECT_GT(bagClicks, 0) << "the HUD below it takes them at once";
}

TEST_F(PanelEase, TurnsBackWithoutAJumpWhenShownOrHiddenMidWay) {
  struct Look {
    float scale;
    float fade;
  };
  auto look = [&] { return Look{Scale(), DrawnFade(ui, *window).value_or(-1.0f)}; };
  auto expectNoJump = [&](const char* turn, const std::function<void()>& act) {
    const Look before = look();
    act();
    const Look after = look();
    EXPECT_NEAR(after.scale, before.scale, 1e-5f) << turn;
    EXPECT_NEAR(after.fade, before.fade, 1e-5f) << turn;
  };

  ui.engine.Frames(3);  // part way open
  ASSERT_LT(Scale(), 0.99f);
  expectNoJump("hidden while it opens", [&] { window->gameObject().SetActive(false); });
  ui.engine.Frames(3);  // part way closed
  ASSERT_LT(look().fade, 0.9f);
  expectNoJump("shown again while it closes", [&] { window->gameObject().SetActive(true); });
  EXPECT_FALSE(fit->closing());
  EXPECT_TRUE(InDrawOrder(ui, *window)) << "open at once for the game";
  ui.Tap(kOkPixel);
  EXPECT_EQ(okClicks, 1) << "and for the pointer";

  float lastScale = Scale(), lastFade = look().fade;
  while (look().fade < 1.0f) {
    ASSERT_LT(ui.engine.time().unscaledTime(), 10.0) << "never faded back in";
    ui.engine.Frames(1);
    EXPECT_GE(Scale(), lastScale);
    EXPECT_GE(look().fade, lastFade);
    lastScale = Scale();
    lastFade = look().fade;
  }
  OpenFully();
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FLOAT_EQ(look().fade, 1.0f);
}

TEST_F(PanelEase, APanelHiddenBeforeItWasEverDrawnJustGoes) {
  window->gameObject().SetActive(false);  // as a screen hides its panel while the scene starts
  EXPECT_FALSE(fit->closing());
  ui.engine.Frames(1);
  EXPECT_FALSE(DrawnFade(ui, *window));
}

TEST_F(PanelEase, HiddenWithWhatHoldsItTheWholeHiddenNodeFades) {
  // A screen whose panel holds a shade and the fitted window, as the settings screen does.
  RectTransform& screen = ui.Node("Settings", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  ScreenShade& shade = screen.gameObject().AddComponent<ScreenShade>();
  window->transform().SetParent(&screen.transform(), false);
  OpenFully();
  screen.gameObject().SetActive(false);
  ui.engine.Frames(2);
  const std::optional<float> fade = DrawnFade(ui, shade);
  ASSERT_TRUE(fade);
  EXPECT_LT(*fade, 1.0f);
  EXPECT_EQ(DrawnFade(ui, *window), fade);
  EXPECT_LT(Scale(), 1.0f);
  ui.engine.Seconds(FitInSafeArea::kCloseTime);
  EXPECT_FALSE(DrawnFade(ui, shade));
}

// Ways the panel can go while it closes.
struct GoneCase : test_support::NamedCase {
  std::function<void(UiTestScene&, Image& window)> end;
};

class PanelGoneMidClose : public PanelEase, public ::testing::WithParamInterface<GoneCase> {
 protected:
  PanelGoneMidClose() : PanelEase(WithEmptySceneLoader()) {}
  static EngineSettings WithEmptySceneLoader() {
    EngineSettings settings;
    settings.sceneLoader = [](Engine&, int) {};
    return settings;
  }
};

TEST_P(PanelGoneMidClose, LeavesNothingDrawnAndNothingBroken) {
  OpenFully();
  window->gameObject().SetActive(false);
  ui.engine.Frames(2);
  ASSERT_TRUE(DrawnFade(ui, *window));
  GetParam().end(ui, *window);
  ui.engine.Seconds(FitInSafeArea::kCloseTime + 0.1);
  for (const UISystem::DrawnGraphic& d : ui.engine.System<UISystem>().FrameDrawOrder()) {
    EXPECT_EQ(d.graphic->gameObject().name, "Bag") << "a ghost of the panel is left";
    EXPECT_EQ(d.fade, 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PanelGoneMidClose,
    ::testing::Values(GoneCase{{"PanelDestroyed"}, [](UiTestScene& ui, Image& w) { ui.engine.Destroy(w.gameObject()); }},
                      GoneCase{{"CanvasDestroyed"},
                               [](UiTestScene& ui, Image&) { ui.engine.DestroyImmediate(*ui.canvasObject); }},
                      GoneCase{{"SceneUnloaded"}, [](UiTestScene& ui, Image&) { ui.engine.LoadScene(0); }}),
    test_support::CaseName());

TEST(PanelEaseEngine, AnEngineThatEndsWhileAPanelClosesEndsCleanly) {
  auto ui = std::make_unique<UiTestScene>();
  Image& window = ui->AddImage("Window", {0, 0}, {600, 800});
  window.gameObject().AddComponent<FitInSafeArea>();
  ui->engine.Seconds(0.5);
  window.gameObject().SetActive(false);
  ui->engine.Frames(2);
  ASSERT_TRUE(DrawnFade(*ui, window));
  ui.reset();  // the game quits mid-close
}

TEST(FitInSafeAreaFit, APanelTooTallForTheScreenShrinksToFitItsSafeAreaWithTheMargin) {
  UiTestScene ui(1080, 1200);  // canvas scale 1200 / 1920 = 0.625
  ui.engine.System<Screen>().SetSafeAreaInsets({0, 60, 0, 40});
  Image& window = ui.AddImage("Window", {0, 0}, {600, 1800});
  FitInSafeArea& fit = window.gameObject().AddComponent<FitInSafeArea>();
  ui.engine.Seconds(0.5);
  // Half the panel, 900 units = 562.5 px, must fit between the centre (600 px) and the notch's
  // edge less the margin: 600 - 60 - 20 x 0.625.
  EXPECT_NEAR(window.transform().localScale().x, (600.0f - 60.0f - fit.margin * 0.625f) / 562.5f, 1e-4f);
}

}  // namespace
