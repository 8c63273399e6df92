// WorldLabelPlacement: keeps the labels and pointers that follow the world (layer WorldLabel)
// off the HUD and whole inside the safe area, after game code has placed them for the frame. A
// label whose anchor is off the screen is hidden (the edge arrows point there instead); one larger
// than the screen's safe area is shrunk to fit it; one that crosses the safe area's edge is moved
// in; one that meets a HUD element is moved up or down clear of it, or hidden when no nearby
// place is clear. Hiding is the UI system's alone: the game's objects keep
// their state, and the label shows again once its place is clear.
#pragma once

#include <unordered_set>

class GameObject;
class Screen;
class UISystem;

class WorldLabelPlacement {
 public:
  // Places the labels of the UI system's root canvases for `screen`.
  void Place(const UISystem& ui, const Screen& screen);
  bool IsHidden(const GameObject& node) const { return hidden_.contains(&node); }

 private:
  std::unordered_set<const GameObject*> hidden_;
};
