// Rich text: tags become text, sprite and line-break runs; broken tags stay visible as text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/ui/RichText.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiTestScene.h"

namespace {

// Parses tagged strings into runs and compares them with a compact text form, so that one table
// row holds both input and expected result. The label tests then go through the component, whose
// runs must follow its text and font size. This base size is what percentage sizes are taken from,
// and the size at which the text form leaves out the size part.
constexpr float kBaseSize = 40.0f;

// Rounds rather than truncates, so a byte that was parsed to a float comes back unchanged: 128 /
// 255 gives 80 again.
std::string Hex(glm::vec4 c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(c.x), byte(c.y), byte(c.z), byte(c.w));
}

// "T(text;#RRGGBBAA;b;i;s=N)", "S(3)", "S(name)" and "BR", joined by "|"; styles only if set.
std::string Describe(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& r : runs) {
    if (!out.empty()) out += "|";
    if (r.kind == TextRunKind::LineBreak) {
      out += "BR";
      continue;
    }
    if (r.kind == TextRunKind::Sprite) {
      // A name wins over the index. Colour and style of a sprite are not printed, so a row with a
      // coloured sprite expects plain S(1) and a separate test checks the colour.
      out += "S(" + (r.spriteName.empty() ? std::to_string(r.spriteIndex) : r.spriteName) + ")";
      continue;
    }
    out += "T(" + r.text;
    if (r.color) out += ";" + Hex(*r.color);
    if (r.bold) out += ";b";
    if (r.italic) out += ";i";
    if (r.size != kBaseSize) out += fmt::format(";s={}", r.size);
    out += ")";
  }
  return out;
}

struct ParseCase {
  const char* text;
  const char* runs;
};

// Closing a tag returns to the enclosing style, as in the green, blue, green row. A size of 50%
// gives 20 from the base of 40. A rejected tag stays in the text and leaves the style as it was,
// so the text after size=1000.5 has no size part.
const ParseCase kCases[] = {
    {"", ""},
    {"12/20", "T(12/20)"},
    {"+1 <sprite=3>", "T(+1 )|S(3)"},
    {"<sprite=0>100 <sprite index=4> <sprite name=\"bag\">", "S(0)|T(100 )|S(4)|T( )|S(bag)"},
    {"<color=red>hot</color> cold", "T(hot;#FF0000FF)|T( cold)"},
    {"<COLOR=Orange>o</color>", "T(o;#FF8000FF)"},
    {"<color=#00FF00>a<color=#0000FF80>b</color>c</color>d", "T(a;#00FF00FF)|T(b;#0000FF80)|T(c;#00FF00FF)|T(d)"},
    {"<#FFF>w<color=\"yellow\">y</color>", "T(w;#FFFFFFFF)|T(y;#FFFF00FF)"},
    {"<color=red>unclosed", "T(unclosed;#FF0000FF)"},
    {"one\ntwo<br>three\r\n", "T(one)|BR|T(two)|BR|T(three)|BR"},
    {"<b>bold</b> <i>it</i> <size=50%>small</size><size=60>big</size>", "T(bold;b)|T( )|T(it;i)|T( )|T(small;s=20)|T(big;s=60)"},
    {"<color=blue><sprite=1></color>", "S(1)"},
    // Broken or unknown tags are plain text.
    {"a <color=notacolor>b", "T(a <color=notacolor>b)"},
    {"a < b", "T(a < b)"},
    {"1 < 2 <sprite=0>", "T(1 < 2 )|S(0)"},
    {"<unknown>x</unknown>", "T(<unknown>x</unknown>)"},
    {"x</color></b>", "T(x</color></b>)"},
    {"<sprite=-1><sprite=x><sprite>", "T(<sprite=-1><sprite=x><sprite>)"},
    {"<color=#12345>z", "T(<color=#12345>z)"},
    {"<>", "T(<>)"},
    // Sizes no text can be laid out at are plain text too.
    {"<size=inf>a<size=+inf>b<size=nan>c", "T(<size=inf>a<size=+inf>b<size=nan>c)"},
    {"<size=1e39>a", "T(<size=1e39>a)"},
    {"<size=1e38%>a<size=+3e38>b", "T(<size=1e38%>a<size=+3e38>b)"},
    {"<size=1000>a</size><size=1000.5>b", "T(a;s=1000)|T(<size=1000.5>b)"},
    {"<size=0>a<size=-40>b<size=-50>c", "T(<size=0>a<size=-40>b<size=-50>c)"},
};

TEST(RichText, ParsesTagsIntoRuns) {
  for (const ParseCase& c : kCases) EXPECT_EQ(c.runs, Describe(ParseRichText(c.text, kBaseSize))) << c.text;
}

TEST(RichText, SpriteRunsCarryTheirStyleAndColoursFadeWithTheLabel) {
  auto runs = ParseRichText("<color=red><sprite=2></color>", kBaseSize);
  ASSERT_EQ(1u, runs.size());
  ASSERT_TRUE(runs[0].color.has_value());  // the renderer decides whether icons take a tint
  // The run supplies the red and the label's alpha of 0.5 fades it; a run without a colour takes
  // the label's colour whole.
  EXPECT_EQ(glm::vec4(1, 0, 0, 0.5f), runs[0].ColorOn({1, 1, 1, 0.5f}));
  EXPECT_EQ(glm::vec4(0.2f, 0.3f, 0.4f, 0.5f), TextRun{}.ColorOn({0.2f, 0.3f, 0.4f, 0.5f}));
}

TEST(RichTextLabel, ReparsesWhenTheTextOrSizeChanges) {
  UiTestScene ui;
  auto& label = ui.Node("Counter", {}).gameObject().AddComponent<RichTextLabel>();
  label.fontSize = kBaseSize;
  label.text = "<sprite=1> 5";
  EXPECT_EQ("S(1)|T( 5)", Describe(label.runs()));
  label.text = "<sprite=1> 6";
  EXPECT_EQ("S(1)|T( 6)", Describe(label.runs()));
  label.text = "<size=50%>a</size>";
  label.fontSize = 80.0f;
  // Half of the new font size of 80; runs still parsed at 40 would give 20.
  EXPECT_EQ(40.0f, label.runs()[0].size);
}

}  // namespace
