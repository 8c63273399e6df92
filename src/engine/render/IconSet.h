// IconSet: the game's pictures, painted procedurally at start-up (no image files needed):
// the rich-text icons by number (0 money, 1 wood, 2 stone, 3 wheat, 4 the trade/upgrade
// arrow, 5 bag, 6 lock, 7 bread, 10 the busy worker's axe, 19 the hungry worker's bread) and
// white UI shapes by name, which an Image tints with its colour:
//   white, circle, ring, soft (a radial glow), vignette (clear middle, opaque edges), rounded and rounded_outline (nine-sliced),
//   bubble (a speech bubble), arrow (the pointer arrow, pointing up), triangle, star, check,
//   cross, plus, minus, gear, sound_on, sound_off, music_on, music_off, vibro_on, vibro_off,
//   hand (a pointing hand), house, joystick_base, joystick_knob.
// The coloured icons are also named: money, wood, stone, wheat, trade_arrow, bag, lock, bread,
// axe; two coloured pictures have names only: boots and coat (the upgrades). PNG files under
// content/sprites/ add pictures (or replace these) by file name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

struct IconPicture {
  std::string name;
  int index = -1;  // the rich-text icon number, or -1 for a named UI picture
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // premultiplied, top row first
  glm::vec4 border{0.0f};     // nine-slice border in pixels: left, bottom, right, top
};

// Every built-in picture. `boldFontPath` gives the coin its "$" (without it, the coin is plain).
std::vector<IconPicture> PaintIconSet(const std::string& boldFontPath);

// The rich-text icon numbers the set provides.
std::vector<int> BuiltInIconIndices();
