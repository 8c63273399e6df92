// Tween shortcuts of UI graphics: they reach their end values, and stop with their graphic.
#include <gtest/gtest.h>

#include "engine/ui/ImageTweens.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiTestScene.h"
#include "support/Matchers.h"

namespace {

// Runs tweens on a bar image and a rich text label by ticking the engine in quarter-second steps,
// then reads the fields the tweens write. The first test checks the halfway and end values, the
// second an overshooting ease, a kill and the destruction of the target.
constexpr float kDt = 0.25f;

TEST(ImageTweens, ColourFadeAndFillReachTheirEnds) {
  UiTestScene ui;
  Image& bar = ui.AddImage("Bar", {0, 0}, {100, 20});
  bar.fillAmount = 0.0f;
  bar.color = {1, 1, 1, 1};
  auto& label = ui.Node("Label", {}).gameObject().AddComponent<RichTextLabel>();
  label.color = {1, 1, 0, 1};

  DOFillAmount(bar, 0.8f, 1.0f).SetEase(EaseType::Linear);
  DOColor(bar, {0, 0, 1, 1}, 1.0f).SetEase(EaseType::Linear);
  DOFade(label, 0.0f, 1.0f).SetEase(EaseType::Linear);
  ui.engine.Tick(kDt);
  ui.engine.Tick(kDt);
  // Two ticks are 0.5 s of a 1 s linear tween, so the fill is half of 0.8.
  EXPECT_NEAR(0.4f, bar.fillAmount, 1e-4f);
  EXPECT_THAT(bar.color, ColorNear({0.5f, 0.5f, 1.0f, 1.0f}, 1e-4f));
  EXPECT_THAT(label.color, ColorNear({1.0f, 1.0f, 0.0f, 0.5f}, 1e-4f)) << "a fade keeps the colour";

  // The total reaches 1.25 s, so the tweens must land exactly on their ends, not run past them.
  for (int i = 0; i < 3; ++i) ui.engine.Tick(kDt);
  EXPECT_FLOAT_EQ(0.8f, bar.fillAmount);
  EXPECT_EQ(glm::vec4(0, 0, 1, 1), bar.color);
  EXPECT_EQ(glm::vec4(1, 1, 0, 0), label.color);
}

TEST(ImageTweens, FillStaysWithinItsRangeAndStopsWithItsImage) {
  UiTestScene ui;
  Image& bar = ui.AddImage("Bar", {0, 0}, {100, 20});
  bar.fillAmount = 0.5f;
  DOFillAmount(bar, 1.0f, 1.0f).SetEase(EaseType::OutBack);  // overshoots past the end
  for (int i = 0; i < 3; ++i) {
    ui.engine.Tick(kDt);
    EXPECT_LE(bar.fillAmount, 1.0f);
  }
  // Only 0.75 s have passed, so one tween is still running to be killed.
  EXPECT_EQ(1, DOKill(bar));
  ui.engine.Tick(kDt);

  DOFillAmount(bar, 0.0f, 1.0f);
  ui.engine.Destroy(bar.gameObject());
  ui.engine.Tick(kDt);  // the tween of a destroyed image is dropped, never touches it
  ui.engine.Tick(kDt);
}

}  // namespace
