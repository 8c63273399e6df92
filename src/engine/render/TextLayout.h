// TextLayout: places a label's runs (RichText.h) as glyph and icon quads inside its rectangle:
// words wrap at the rectangle's width (a word longer than a line stays whole), lines stack
// down from the top, and the block is aligned by the label's TextAnchor. Lines overflow the
// rectangle's height rather than vanish. Pure layout over the atlas metrics, tested without GL.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/UiAtlas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

struct TextQuad {
  glm::vec2 min{0.0f};  // pixels from the rectangle's lower left, y up
  glm::vec2 max{0.0f};
  AtlasRegion region;
  glm::vec4 color{1.0f};
  bool glyph = true;          // a distance-field glyph, else a picture (an icon)
  float shear = 0.0f;         // italic: x offset of the top edge per pixel of height
};

struct TextBlock {
  std::vector<TextQuad> quads;
  glm::vec2 size{0.0f};  // of the laid-out block, pixels
  int lines = 0;
};

// Runs of a plain Text: its characters as they are, "\n" breaking lines.
std::vector<TextRun> PlainTextRuns(std::string_view text, float fontSize);

// `pixelsPerUnit` turns run sizes (canvas units) into pixels; `box` is the rectangle in pixels.
TextBlock LayoutText(const std::vector<TextRun>& runs, const UiAtlas& atlas, float pixelsPerUnit, glm::vec2 box,
                     TextAnchor alignment, glm::vec4 labelColor);
