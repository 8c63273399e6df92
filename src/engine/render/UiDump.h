// UiDump: every UI element a frame draws, as tools and layout checks read it: its path in the
// hierarchy, its group and layer (UiGroup), its place in the draw order and its rectangle in
// pixels with the origin at the top left. A label's rectangle is the text as laid out with the
// window's font atlas (the same measurements as the drawn frame), not its box.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Screen.h"
#include "engine/ui/UiGroup.h"

class Engine;
class UiAtlas;

struct UiDumpRect {
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;  // pixels, origin top left

  float right() const { return x + w; }
  float bottom() const { return y + h; }
  // Overlap of more than a hair (shared edges and rounding do not count).
  bool Intersects(const UiDumpRect& o, float tolerance = 0.5f) const {
    return x + tolerance < o.right() && o.x + tolerance < right() && y + tolerance < o.bottom() &&
           o.y + tolerance < bottom();
  }
  bool Inside(const Screen::PixelRect& area, float tolerance = 0.5f) const {
    return x >= area.x - tolerance && y >= area.y - tolerance && right() <= area.x + area.width + tolerance &&
           bottom() <= area.y + area.height + tolerance;
  }
};

struct UiDumpElement {
  std::string path;  // object names from the canvas down, joined by "/"
  std::string group;
  UiLayer layer = UiLayer::Hud;
  bool backdrop = false;
  int order = 0;  // draw order, higher on top
  UiDumpRect rect;
  std::optional<std::string> text;  // the drawn characters of a label
};

struct UiDumpFrame {
  int width = 0, height = 0;
  Screen::PixelRect safeArea;
  std::vector<UiDumpElement> elements;
};

// The elements the UI system draws now, back to front; fully transparent ones, empty labels and
// elements masked away are left out, and a mask's clip trims what it cuts. While the screen
// keyboard is open, the keypad the window draws over everything comes last (group "keypad").
UiDumpFrame CollectUiDump(Engine& engine, const UiAtlas& atlas);

// The frame as the JSON of --ui-dump (`indent` as nlohmann's dump takes it: -1 on one line):
// {"screen": {"w", "h"}, "safeArea": [x, y, w, h], "elements": [{"path", "group", "layer",
// "order", "rect": [x, y, w, h], "backdrop" (only when true), "text" (labels only)}]}.
std::string UiDumpJson(const UiDumpFrame& frame, int indent = -1);
