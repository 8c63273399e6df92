// Rich text: a label's text with inline tags, split into runs a renderer can draw in order.
//
//   <sprite=N>  <sprite index=N>  <sprite name="x">   an icon of the icon set (resource icons...)
//   <color=red> <color=#RRGGBB> <color=#RRGGBBAA> <#RRGGBB> ... </color>   nested colours restore
//   <b> </b>  <i> </i>  <size=N> <size=N%> <size=+N> ... </size>   a line break: "\n" or <br>
//
// Tag names are case-insensitive. A tag that is unknown, malformed (no closing '>', a bad
// colour, a size that is not a finite number in (0, kMaxRichTextSize], a closing tag with
// nothing open) is kept as plain text, so an authoring mistake shows on screen instead of
// vanishing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/EnumNames.h"

enum class TextRunKind { Text, Sprite, LineBreak };
ENUM_NAMES(TextRunKind, Text, Sprite, LineBreak)

struct TextRun {
  TextRunKind kind = TextRunKind::Text;
  std::string text;         // Text: the characters
  int spriteIndex = -1;     // Sprite: the icon number, or -1 for a named icon
  std::string spriteName;   // Sprite: the icon's name when given by name
  // The colour from <color> tags; none: the label's own colour.
  std::optional<glm::vec4> color;
  float size = 0.0f;  // font size in points
  bool bold = false;
  bool italic = false;

  // The colour to draw a text run with on a label of `labelColor`: a tag's colour replaces the
  // label's, its alpha multiplied by the label's so that fading the label fades every run.
  glm::vec4 ColorOn(glm::vec4 labelColor) const;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The largest size a <size> tag may ask for, in points: far above any label of a phone screen,
// and small enough that laying the text out stays within float range.
constexpr float kMaxRichTextSize = 1000.0f;

// Runs of `text` on a label whose font size is `fontSize`. Adjacent characters of one style
// form one run; sprites and line breaks are runs of their own.
std::vector<TextRun> ParseRichText(std::string_view text, float fontSize);

// A colour written as a name (red, green, blue, white, black, yellow, orange, purple, grey,
// gray, clear) or as #RGB, #RGBA, #RRGGBB, #RRGGBBAA; none if it is neither.
std::optional<glm::vec4> ParseColor(std::string_view text);
