// LineProgressBarComponent and CellProgressBarComponent: segments filling in fifths and starting
// over in the next colour on the other bar, the backdrop two segments back, a repeated count, a
// zero count, the palette from the scene kept; cells coloured lap by lap.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "ui/CellProgressBarComponent.h"
#include "ui/LineProgressBarComponent.h"

namespace buildings_test {
namespace {

constexpr float kBarFrameDt = 1.0f / 60.0f;

// Dereferences the parse result unchecked, so the code must be a valid colour.
glm::vec4 Html(const char* code) { return *ParseColor(code); }

// Members are built in the order they are declared: the engine first, then the object that both
// the image and the bar component need. The constructor sets the image before the first Set, which
// is when the working bars are made.
struct LineBarScene {
  Engine engine;
  GameObject& object = engine.scene().CreateObject("LevelBar");
  Image& authored = engine.scene().CreateObject("Fill", &object.transform()).AddComponent<Image>();
  LineProgressBarComponent& bar = object.AddComponent<LineProgressBarComponent>();

  LineBarScene() { bar.ProgressBarImage = &authored; }
  void Seconds(float s) {
    for (float t = 0; t < s; t += kBarFrameDt) engine.Tick(kBarFrameDt);
  }
  // Indexes the two working bars, not the sibling order; the authored image is not among them.
  Image& Bar(int i) { return *bar.Bars[static_cast<size_t>(i)]; }
  int Sibling(int i) { return Bar(i).transform().GetSiblingIndex(); }
};

TEST(LineProgressBar, MakesTwoWorkingBarsAboveTheAuthoredOneAtTheFirstUse) {
  LineBarScene s;
  s.bar.Set(1, false);
  ASSERT_EQ(s.bar.Bars.size(), 2u);
  EXPECT_EQ(s.authored.transform().GetSiblingIndex(), 0);
  EXPECT_EQ(s.Bar(0).transform().parent(), &s.object.transform());
  EXPECT_EQ(s.bar.colors, LineProgressBarComponent::DefaultPalette());
  EXPECT_EQ(s.bar.colors.size(), 8u);
  s.bar.Set(2, false);
  EXPECT_EQ(s.bar.Bars.size(), 2u) << "the set-up runs once";
}

// A count belongs to segment (count - 1) / 5, rounded down: 5 still fills segment 0 to the end,
// and 6 opens segment 1 with one fifth. The first segment is on bar 1, and each new one swaps
// bars.
TEST(LineProgressBar, FillsOneBarInFifthsThenStartsTheOtherInTheNextColour) {
  LineBarScene s;
  const glm::vec4 blue = Html("#7395FB"), green = Html("#66CD46");
  for (int count = 1; count <= 5; ++count) {
    s.bar.Set(count, true);
    // Gives the animated fill time to finish; without frames it would still be at its starting
    // value, as the check right after count 6 shows.
    s.Seconds(1.1f);
    EXPECT_EQ(s.bar.BarIndex, 1);
    EXPECT_NEAR(s.Bar(1).fillAmount, count / 5.0f, 1e-5f) << count;
    EXPECT_EQ(s.Bar(1).color, blue);
    EXPECT_EQ(s.Sibling(1), 2) << "the current bar is on top";
  }
  s.bar.Set(6, true);
  EXPECT_EQ(s.bar.BarIndex, 0);
  EXPECT_EQ(s.Bar(0).fillAmount, 0.0f) << "a new segment starts from empty";
  EXPECT_EQ(s.Bar(0).color, green);
  EXPECT_EQ(s.Sibling(0), 2);
  EXPECT_EQ(s.Sibling(1), 1);
  EXPECT_EQ(s.Bar(1).color, blue);
  EXPECT_EQ(s.Bar(1).fillAmount, 1.0f) << "the full blue bar stays under it";
  s.Seconds(1.1f);
  EXPECT_NEAR(s.Bar(0).fillAmount, 0.2f, 1e-5f);
  EXPECT_EQ(s.authored.fillAmount, 0.0f) << "no backdrop before two segments are done";
}

// 12 is 5 + 5 + 2: segment 0 becomes the backdrop, segment 1 the full bar beneath, and segment 2
// the top bar at 2/5. No frame is run, so an unanimated Set has to write the final values itself.
TEST(LineProgressBar, TwelveAtOnceFillsTheBackdropTheUnderlyingBarAndTwoFifths) {
  LineBarScene s;
  s.bar.Set(12, false);
  EXPECT_EQ(s.bar.colorIndex, 2);
  EXPECT_EQ(s.authored.fillAmount, 1.0f);
  EXPECT_EQ(s.authored.color, Html("#7395FB")) << "two segments back";
  EXPECT_EQ(s.bar.BarIndex, 1);
  EXPECT_NEAR(s.Bar(1).fillAmount, 0.4f, 1e-6f);
  EXPECT_EQ(s.Bar(1).color, Html("#D33F6A"));
  EXPECT_EQ(s.Bar(0).fillAmount, 1.0f);
  EXPECT_EQ(s.Bar(0).color, Html("#66CD46"));
}

TEST(LineProgressBar, TheSameCountTwiceDoesNothingTheSecondTime) {
  LineBarScene s;
  s.bar.Set(3, false);
  // Marks the bar with values Set would not produce for 3, so a second pass over it would be seen.
  s.Bar(1).fillAmount = 0.9f;
  s.Bar(1).color = glm::vec4(0, 0, 0, 1);
  s.bar.Set(3, true);
  EXPECT_EQ(s.Bar(1).fillAmount, 0.9f);
  EXPECT_EQ(s.Bar(1).color, glm::vec4(0, 0, 0, 1));
}

TEST(LineProgressBar, ZeroShowsAnEmptyBarAndAnEmptyBackdrop) {
  LineBarScene s;
  s.bar.Set(0, true);
  s.Seconds(1.1f);
  EXPECT_EQ(s.bar.current, 0);
  EXPECT_EQ(s.bar.percent, 0.0f);
  EXPECT_EQ(s.Bar(s.bar.BarIndex).fillAmount, 0.0f);
  EXPECT_EQ(s.authored.fillAmount, 0.0f);
}

TEST(LineProgressBar, KeepsAPaletteGivenInTheSceneAndWrapsItsIndices) {
  LineBarScene s;
  const std::vector<glm::vec4> own = {Html("#FF0000"), Html("#00FF00"), Html("#0000FF")};
  // Given before the first Set, because the set-up puts in the default palette only where none
  // exists.
  s.bar.colors = own;
  s.bar.Set(7, false);
  EXPECT_EQ(s.bar.colors, own);
  // Count 7 is in segment 1, so it takes the second colour. Below, indices wrap both ways over
  // three colours: -1 gives 2, -2 gives 1 and 4 gives 1.
  EXPECT_EQ(s.Bar(s.bar.BarIndex).color, own[1]);
  EXPECT_EQ(s.bar.GetColor(-1), own[2]);
  EXPECT_EQ(s.bar.GetColor(-2), own[1]);
  EXPECT_EQ(s.bar.GetColor(4), own[1]);
  s.bar.ColorIndex(16);  // the fourth segment of three colours starts over
  EXPECT_EQ(s.bar.colorIndex, 0);
}

TEST(LineProgressBar, WithoutItsImageReportsAndShowsNothing) {
  Engine engine;
  LineProgressBarComponent& bar = engine.scene().CreateObject("Bar").AddComponent<LineProgressBarComponent>();
  LogCapture log;
  bar.Set(3, false);
  EXPECT_TRUE(bar.Bars.empty());
  EXPECT_TRUE(log.Contains("ProgressBarImage", LogLevel::Error));
}

struct CellBarScene {
  Engine engine;
  CellProgressBarComponent& cells = engine.scene().CreateObject("Cells").AddComponent<CellProgressBarComponent>();
  CellBarScene() {
    for (int i = 0; i < 4; ++i)
      cells.ImageCells.push_back(&engine.scene().CreateObject("Cell", &cells.transform()).AddComponent<Image>());
  }
  glm::vec4 Cell(int i) { return cells.ImageCells[static_cast<size_t>(i)]->color; }
};

// A cell's colour number is how often the count has covered it, wrapped over eight colours, with
// white as number 0. For 31, which is 7 x 4 + 3, the last cell has been covered seven times and
// shows the eighth colour, while the first three are at eight and back to white.
TEST(CellProgressBar, ColoursOneMoreCellPerCountLapByLap) {
  CellBarScene s;
  const glm::vec4 white = Html("#FFFFFF"), blue = Html("#7395FB"), green = Html("#66CD46");
  struct Case {
    int count;
    std::vector<glm::vec4> expected;
  };
  for (const Case& c : {Case{0, {white, white, white, white}}, Case{1, {blue, white, white, white}},
                        Case{3, {blue, blue, blue, white}}, Case{4, {blue, blue, blue, blue}},
                        Case{5, {green, blue, blue, blue}}, Case{31, {white, white, white, Html("#6EEDEF")}},
                        Case{32, {white, white, white, white}}}) {
    // The same row serves all the cases, so each Set must also repaint cells left coloured by the
    // count before.
    s.cells.Set(c.count);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.Cell(i), c.expected[static_cast<size_t>(i)]) << "count " << c.count << ", cell " << i;
  }
  EXPECT_TRUE(s.cells.started);
}

TEST(CellProgressBar, KeepsItsOwnPaletteWhenPresetsAreOffAndIgnoresAnEmptyRow) {
  CellBarScene s;
  s.cells.usePresetColors = false;
  s.cells.colors = {Html("#000000"), Html("#FF0000")};
  s.cells.testNum = 6;
  // The first two cells have been covered twice, and 2 wraps to colour 0, black; the other two
  // once, which gives colour 1, red.
  s.cells.Test();  // 6 of 4 cells x 2 colours: the second lap, two cells into the next
  EXPECT_EQ(s.Cell(0), Html("#000000")) << "past the last colour, the first";
  EXPECT_EQ(s.Cell(2), Html("#FF0000"));

  CellProgressBarComponent& empty = s.engine.scene().CreateObject("None").AddComponent<CellProgressBarComponent>();
  empty.Set(3);
  EXPECT_EQ(empty.colors.size(), 8u) << "started, with nothing to colour";
}

}  // namespace
}  // namespace buildings_test
