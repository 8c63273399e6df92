// Text layout: wrapping at the rectangle's width, alignment, line breaks, inline icons and the
// colours and styles of rich-text runs.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <algorithm>

#include "engine/render/TestAtlas.h"
#include "engine/render/TextLayout.h"

namespace {

// Turns strings into placed quads and checks where they land. PlainTextRuns or ParseRichText first
// splits a string into runs, then LayoutText places these in a rectangle at a given pixel scale
// and returns the quads, the line count and the block's size. y grows upwards, so a later line has
// smaller values. Spaces and tags make no quads, so the indices in these tests count visible
// characters and icons only. The baked atlas is shared, and expected sizes are taken from it or
// from a second layout instead of being fixed.
std::vector<float> LineBottoms(const TextBlock& b) {
  std::vector<float> ys;
  for (const TextQuad& q : b.quads) ys.push_back(q.min.y);
  return ys;
}

TEST(TextLayout, PlainTextBreaksOnlyAtNewlines) {
  EXPECT_EQ(PlainTextRuns("", 20).size(), 0u);
  std::vector<TextRun> runs = PlainTextRuns("ab\n\ncd", 20);
  // Each newline is a run of its own, and the empty line between the two adds no text run: "ab",
  // break, break, "cd".
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "ab");
  EXPECT_EQ(runs[1].kind, TextRunKind::LineBreak);
  EXPECT_EQ(runs[2].kind, TextRunKind::LineBreak);
  EXPECT_EQ(runs[3].text, "cd");
  EXPECT_EQ(PlainTextRuns("<b>x</b>", 20)[0].text, "<b>x</b>") << "tags show as they are";
}

TEST(TextLayout, WrapsWordsAtTheWidthAndKeepsLongWordsWhole) {
  const UiAtlas& atlas = TestAtlas();
  TextBlock one = LayoutText(PlainTextRuns("cut the tree", 40), atlas, 1.0f, {1000, 100}, TextAnchor::UpperLeft, glm::vec4(1));
  EXPECT_EQ(one.lines, 1);
  EXPECT_EQ(one.quads.size(), 10u) << "a quad per visible character, none for spaces";

  // A single word is never split, so even a rectangle of size 0 gives its natural width.
  float wordWidth = LayoutText(PlainTextRuns("tree", 40), atlas, 1.0f, {0, 0}, TextAnchor::UpperLeft, glm::vec4(1)).size.x;
  // Twice the width of "tree" has room for "cut the" but not for the third word.
  TextBlock wrapped = LayoutText(PlainTextRuns("cut the tree", 40), atlas, 1.0f, {wordWidth * 2.0f, 400},
                                 TextAnchor::UpperLeft, glm::vec4(1));
  EXPECT_EQ(wrapped.lines, 2) << "\"cut the\" / \"tree\"";
  EXPECT_LE(wrapped.size.x, wordWidth * 2.0f + 0.5f);
  std::vector<float> ys = LineBottoms(wrapped);
  EXPECT_GT(ys.front(), ys.back()) << "lines stack downwards";
  // "cut" and "the" take quads 0 to 5, so quad 6 is the first letter of "tree".
  EXPECT_LT(wrapped.quads[6].min.x, 5.0f) << "the wrapped line starts at the left with \"tree\"";

  TextBlock narrow = LayoutText(PlainTextRuns("unbreakable", 40), atlas, 1.0f, {10, 100}, TextAnchor::UpperLeft, glm::vec4(1));
  EXPECT_EQ(narrow.lines, 1) << "a word longer than the width overflows instead of splitting";
}

// Fractions are of the space left over, measured from the bottom left: a block 50 wide in a box of
// 600 leaves 550, so an x of 0.5 puts its left edge at 275. Upper anchors have a y of 1 because y
// grows upwards.
struct AlignCase {
  TextAnchor anchor;
  float x;  // where the block's left edge sits, as a fraction of the free width
  float y;  // where its bottom sits, as a fraction of the free height
};

TEST(TextLayout, AlignsTheBlockInsideItsRectangle) {
  const UiAtlas& atlas = TestAtlas();
  const glm::vec2 box(600, 300);
  const AlignCase cases[] = {{TextAnchor::UpperLeft, 0, 1},    {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                             {TextAnchor::LowerRight, 1, 0},   {TextAnchor::UpperCenter, 0.5f, 1},
                             {TextAnchor::MiddleRight, 1, 0.5f}, {TextAnchor::LowerLeft, 0, 0}};
  for (const AlignCase& c : cases) {
    TextBlock b = LayoutText(PlainTextRuns("Hi", 50), atlas, 1.0f, box, c.anchor, glm::vec4(1));
    float left = b.quads.front().min.x;
    // The edge of the first glyph need not fall exactly on the edge of the block, hence the slack
    // of a few pixels.
    EXPECT_NEAR(left, (box.x - b.size.x) * c.x, 6.0f) << EnumName(c.anchor);
    float glyphTop = 0.0f;
    // The tallest glyph's top must lie between the block's bottom and its top, which catches a
    // block placed at the wrong height.
    for (const TextQuad& q : b.quads) glyphTop = std::max(glyphTop, q.max.y);
    float blockBottom = (box.y - b.size.y) * c.y;
    EXPECT_GT(glyphTop, blockBottom) << EnumName(c.anchor);
    EXPECT_LT(glyphTop, blockBottom + b.size.y + 8.0f) << EnumName(c.anchor);
  }
}

TEST(TextLayout, ScalesWithPixelsPerUnit) {
  const UiAtlas& atlas = TestAtlas();
  TextBlock small = LayoutText(PlainTextRuns("Wood", 36), atlas, 0.5f, {0, 0}, TextAnchor::UpperLeft, glm::vec4(1));
  TextBlock large = LayoutText(PlainTextRuns("Wood", 36), atlas, 1.0f, {0, 0}, TextAnchor::UpperLeft, glm::vec4(1));
  EXPECT_NEAR(large.size.x, small.size.x * 2.0f, 0.5f);
  // The face's line height is given at its bake size, so it is scaled by 36 / bakeSize to get the
  // height at font size 36.
  EXPECT_NEAR(large.size.y, 36.0f * atlas.Font(false).lineHeight() / atlas.Font(false).bakeSize, 0.5f)
      << "a line is fontSize canvas units tall, plus the face's line gap";
}

TEST(TextLayout, InlineIconsAndRunStylesFromRichText) {
  const UiAtlas& atlas = TestAtlas();
  const glm::vec4 white(1, 1, 1, 0.5f);
  TextBlock b = LayoutText(ParseRichText("12 <sprite=1>\n<color=#FF0000>x</color><b>y</b>", 40), atlas, 1.0f,
                           {1000, 500}, TextAnchor::UpperLeft, white);
  EXPECT_EQ(b.lines, 2);
  // The string holds a single icon, so the first quad that is not a glyph must be it.
  auto icon = std::find_if(b.quads.begin(), b.quads.end(), [](const TextQuad& q) { return !q.glyph; });
  ASSERT_NE(icon, b.quads.end());
  EXPECT_EQ(icon->region.uvMin, atlas.Icon(1)->uvMin);
  // At font size 40 the icon is 50 tall, a factor of 1.25.
  EXPECT_NEAR(icon->max.y - icon->min.y, 50.0f, 1.0f) << "an icon is a little taller than the font size";
  EXPECT_EQ(icon->color, glm::vec4(1, 1, 1, 0.5f)) << "icons keep their colours, fading with the label";
  // Quads 0 and 1 are the digits of "12".
  EXPECT_GT(icon->min.x, b.quads[1].max.x) << "the icon follows the number";
  const TextQuad& x = b.quads[b.quads.size() - 2];
  // The tag sets red, green and blue, while the alpha of 0.5 still comes from the label's colour.
  EXPECT_EQ(x.color, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_LT(x.max.y, icon->min.y + 5.0f) << "on the second line";
  const TextQuad& y = b.quads.back();
  // The same letter has its own place in the atlas for each face, so the region tells which face
  // was used.
  EXPECT_EQ(y.region.uvMin, atlas.Font(true).glyphs.at('y').region.uvMin) << "bold from the bold face";

  TextBlock missing = LayoutText(ParseRichText("<sprite=77>", 40), atlas, 1.0f, {100, 100}, TextAnchor::UpperLeft, white);
  // An unknown index gives a quad as well, so the text around it keeps its spacing.
  ASSERT_EQ(missing.quads.size(), 1u) << "an unknown icon still takes its place";
}

TEST(TextLayout, AnIconStaysWithTheWordItTouches) {
  const UiAtlas& atlas = TestAtlas();
  // Measures the text up to the first digit; the width used below is only 2 pixels more, too
  // little for another digit.
  float collect = LayoutText(ParseRichText("Collect 1", 40), atlas, 1.0f, {0, 0}, TextAnchor::UpperLeft, glm::vec4(1)).size.x;
  // Room for "Collect 1" but not for "Collect 12" and the icon: the number and its icon wrap together.
  TextBlock b = LayoutText(ParseRichText("Collect 12<sprite=1>", 40), atlas, 1.0f, {collect + 2.0f, 400},
                           TextAnchor::UpperLeft, glm::vec4(1));
  ASSERT_EQ(b.lines, 2);
  ASSERT_EQ(b.quads.size(), 10u);
  // "Collect" takes quads 0 to 6, so 7 and 8 are the digits and 9 is the icon.
  const TextQuad& one = b.quads[7];
  const TextQuad& icon = b.quads[9];
  EXPECT_LT(one.max.y, b.quads[0].min.y) << "\"12\" moved to the second line";
  EXPECT_LT(one.min.x, 5.0f);
  // The icon is taller than the digits beside it, so its top gets 10 pixels of slack.
  EXPECT_LT(icon.max.y, b.quads[0].min.y + 10.0f) << "and its icon with it";
  EXPECT_GT(icon.min.x, b.quads[8].min.x + 10.0f) << "right after the 2";
}

}  // namespace

#endif
