// TextLayout: tokens (words, spaces, icons, breaks), greedy wrapping, then alignment.
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns styled runs into positioned quads in passes over one flat item list. LayoutText resolves
// runs into glyph, space, icon and break items with advances in pixels, marks where a line may
// break, fills lines greedily, and finally places each line in the box with y growing upward.
// PlainTextRuns prepares unstyled text for it. Sizes are scaled to pixels once, at the start, so
// the box and all later measures are in pixels too.
constexpr float kItalicShear = 0.2f;
constexpr float kIconScale = 1.25f;  // an icon stands a little taller than the text around it

// The kind decides which pointers are set: face for text, spaces and breaks, picture for icons. A
// glyph the font lacks stays null; it then has no advance and draws nothing.
struct Item {
  enum class Kind { Glyph, Space, Icon, Break } kind = Kind::Glyph;
  const GlyphInfo* glyph = nullptr;
  const FontFace* face = nullptr;
  const AtlasRegion* picture = nullptr;
  float px = 0.0f;  // font size in pixels
  float advance = 0.0f;
  glm::vec4 color{1.0f};
  bool italic = false;
  bool wordStart = false;  // a line may break before this item
};

struct Line {
  std::vector<Item> items;
  float width = 0.0f;
  float ascent = 0.0f;
  float height = 0.0f;
};

float Scale(const FontFace& face, float px) { return px / face.bakeSize; }

}  // namespace

std::vector<TextRun> PlainTextRuns(std::string_view text, float fontSize) {
  std::vector<TextRun> runs;
  size_t start = 0;
  // The loop also runs with start at the very end, which happens after a trailing newline and adds
  // nothing more. "a\n\nb" becomes a, break, break, b, and an empty text gives no runs.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!part.empty()) {
      TextRun run;
      run.text = std::string(part);
      run.size = fontSize;
      runs.push_back(std::move(run));
    }
    if (end == std::string_view::npos) break;
    TextRun lineBreak;
    lineBreak.kind = TextRunKind::LineBreak;
    lineBreak.size = fontSize;
    runs.push_back(std::move(lineBreak));
    start = end + 1;
  }
  return runs;
}

TextBlock LayoutText(const std::vector<TextRun>& runs, const UiAtlas& atlas, float pixelsPerUnit, glm::vec2 box,
                     TextAnchor alignment, glm::vec4 labelColor) {
  // Runs to items.
  std::vector<Item> items;
  // The last positive size seen; it stands in for breaks without a size and gives empty lines
  // their height.
  float lastPx = 0.0f;
  for (const TextRun& run : runs) {
    float px = std::max(0.0f, run.size * pixelsPerUnit);
    if (px > 0.0f) lastPx = px;
    glm::vec4 color = run.ColorOn(labelColor);
    if (run.kind == TextRunKind::LineBreak) {
      // The break carries a face and a size so that it can give height to the line it ends, even
      // when that line has no text.
      items.push_back({.kind = Item::Kind::Break, .face = &atlas.Font(run.bold), .px = px > 0.0f ? px : lastPx});
      continue;
    }
    if (run.kind == TextRunKind::Sprite) {
      const AtlasRegion* picture = run.spriteIndex >= 0 ? atlas.Icon(run.spriteIndex) : atlas.Sprite(run.spriteName);
      if (!picture) picture = atlas.Sprite("white");  // a visible box shows the missing icon
      float h = px * kIconScale;
      // The width follows the picture's proportions: at 20 px, a 64 by 32 picture is 25 high and
      // 50 wide, and advances by 51.2 with its gap.
      float w = picture->pixelSize.y > 0 ? h * picture->pixelSize.x / picture->pixelSize.y : h;
      items.push_back({.kind = Item::Kind::Icon, .picture = picture, .px = px, .advance = w + px * 0.06f,
                       .color = glm::vec4(1, 1, 1, color.w), .wordStart = true});  // icons keep their colours
      continue;
    }
    const FontFace& face = atlas.Font(run.bold);
    bool afterSpace = true;
    for (uint32_t cp : DecodeUtf8(run.text)) {
      if (cp == '\r') continue;
      bool space = cp == ' ' || cp == '\t';
      // A tab has no glyph of its own here: it is looked up as a space and advances four times as
      // far.
      const GlyphInfo* g = face.Find(space ? ' ' : cp);
      Item item{.kind = space ? Item::Kind::Space : Item::Kind::Glyph, .glyph = g, .face = &face, .px = px,
                .advance = g ? g->advance * Scale(face, px) * (cp == '\t' ? 4.0f : 1.0f) : 0.0f, .color = color,
                .italic = run.italic};
      item.wordStart = !space && afterSpace;
      afterSpace = space;
      items.push_back(item);
    }
  }
  // An icon right after a word (no space between) stays with it.
  for (size_t i = 1; i < items.size(); ++i)
    if (items[i].kind == Item::Kind::Icon && items[i - 1].kind == Item::Kind::Glyph) items[i].wordStart = false;
  // The same holds the other way round, so a word, an icon and a word without spaces wrap as one
  // unit. Of two icons in a row, the second may still start a line.
  for (size_t i = 1; i < items.size(); ++i)
    if (items[i].kind == Item::Kind::Glyph && items[i - 1].kind == Item::Kind::Icon) items[i].wordStart = false;

  // Greedy wrapping.
  const bool wrap = box.x > 0.0f;
  // There is always a current line, so lines.back() is valid from the start and even an empty text
  // counts as one line.
  std::vector<Line> lines(1);
  // Raises the line's ascent and height to the largest item on it, so mixed sizes share a baseline
  // without overlap. Icons have no face and use fixed fractions of their size.
  auto lineMetrics = [](Line& line, const Item& item) {
    if (item.px <= 0.0f) return;
    float asc = 0.0f, height = 0.0f;
    if (item.face) {
      float s = Scale(*item.face, item.px);
      asc = item.face->ascent * s;
      height = item.face->lineHeight() * s;
    } else {
      asc = item.px * 0.95f;
      height = item.px * 1.16f;
    }
    line.ascent = std::max(line.ascent, asc);
    line.height = std::max(line.height, height);
  };
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.kind == Item::Kind::Break) {
      lineMetrics(lines.back(), item);
      lines.emplace_back();
      continue;
    }
    // Breaks happen only before a word on a line that already holds something, so a word wider
    // than the box overflows its own line instead of being split.
    if (wrap && item.wordStart && !lines.back().items.empty()) {
      float wordWidth = 0.0f;
      for (size_t j = i; j < items.size(); ++j) {
        if (j > i && (items[j].wordStart || items[j].kind == Item::Kind::Space || items[j].kind == Item::Kind::Break))
          break;
        wordWidth += items[j].advance;
      }
      // Trailing spaces do not count against the width.
      float used = lines.back().width;
      for (auto it = lines.back().items.rbegin(); it != lines.back().items.rend() && it->kind == Item::Kind::Space; ++it)
        used -= it->advance;
      // Half a pixel of tolerance absorbs rounding: in a box of 100 with 60 used, a word of 40.3
      // stays and one of 40.6 wraps.
      if (used + wordWidth > box.x + 0.5f) {
        Line& full = lines.back();
        // Trailing spaces are removed so that centring and right alignment go by the visible
        // width.
        while (!full.items.empty() && full.items.back().kind == Item::Kind::Space) {
          full.width -= full.items.back().advance;
          full.items.pop_back();
        }
        // Growing the vector may move its lines, so `full` must not be used after this.
        lines.emplace_back();
      }
    }
    // Spaces directly after an explicit break are kept and indent the line.
    if (item.kind == Item::Kind::Space && lines.size() > 1 && lines.back().items.empty() &&
        i > 0 && items[i - 1].kind != Item::Kind::Break)
      continue;  // a wrapped line does not start with the space it broke at
    lines.back().items.push_back(item);
    lines.back().width += item.advance;
    lineMetrics(lines.back(), item);
  }
  // An empty line still takes the height of the text around it.
  for (Line& line : lines)
    if (line.height <= 0.0f && lastPx > 0.0f) {
      const FontFace& face = atlas.Font(false);
      line.height = face.lineHeight() * Scale(face, lastPx);
      line.ascent = face.ascent * Scale(face, lastPx);
    }

  TextBlock block;
  block.lines = static_cast<int>(lines.size());
  for (const Line& line : lines) {
    block.size.x = std::max(block.size.x, line.width);
    block.size.y += line.height;
  }
  const float hf = HorizontalFraction(alignment), vf = VerticalFraction(alignment);
  // With a block 40 high in a box of 100 and a fraction of 0.5, the top is 40 + 30 = 70 and the
  // block reaches down to 30.
  float top = block.size.y + (box.y - block.size.y) * vf;
  for (const Line& line : lines) {
    float baseline = top - line.ascent;
    // Each line is shifted by its own width. When box.x is 0, the fraction places the line
    // relative to the origin instead.
    float x = (box.x - line.width) * hf;
    for (const Item& item : line.items) {
      if (item.kind == Item::Kind::Glyph && item.glyph && item.glyph->region.pixelSize.x > 0) {
        float s = Scale(*item.face, item.px);
        TextQuad q;
        q.min = glm::vec2(x, baseline) + item.glyph->offset * s;
        q.max = q.min + item.glyph->region.pixelSize * s;
        q.region = item.glyph->region;
        q.color = item.color;
        q.shear = item.italic ? kItalicShear : 0.0f;
        block.quads.push_back(q);
      } else if (item.kind == Item::Kind::Icon) {
        float h = item.px * kIconScale;
        // Takes off the gap added to the advance when the item was made, and half of it goes to
        // the left of the picture below. The 0.06 and 0.03 must change together.
        float w = item.advance - item.px * 0.06f;
        TextQuad q;
        // The icon starts 0.27 of the font size below the baseline and, being 1.25 tall, ends 0.98
        // above it.
        q.min = glm::vec2(x + item.px * 0.03f, baseline - item.px * 0.27f);
        q.max = q.min + glm::vec2(w, h);
        q.region = *item.picture;
        q.color = item.color;
        q.glyph = false;
        block.quads.push_back(q);
      }
      x += item.advance;
    }
    top -= line.height;
  }
  return block;
}
