// UISystem: the canvases of the scene, their layout (at the start of each frame, so game code
// reads placed nodes, and again at its end, so the renderer draws what game code moved), the
// drawing order of the UI and the hit test under a screen point.
//
// Drawing order: canvases by ascending sortingOrder (then in the order they were enabled); inside
// a canvas the hierarchy depth first, a node before its children, siblings in sibling order, so
// later siblings draw on top; then, keeping that order inside each, by the layers of UiGroup
// (world labels, HUD, hints, panels, overlays). The hit test reports the reverse: topmost first.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/Engine.h"
#include "engine/ui/WorldLabelPlacement.h"

class Canvas;
class Graphic;

class UISystem : public EngineSystem {
 public:
  static constexpr int kFrameOrder = -900;  // after Input, before the UI event system

  // Lays out every root canvas for the current screen.
  void Layout();

  // Enabled root canvases in drawing order.
  std::vector<Canvas*> RootCanvases() const;
  // Every active, enabled graphic on a root canvas, back to front.
  std::vector<Graphic*> DrawOrder() const;
  // Every raycast-target graphic whose rectangle contains the point, topmost first: active and
  // enabled, not inside a canvas group that lets the pointer through, not clipped away by a
  // RectMask2D above it.
  std::vector<Graphic*> Raycast(glm::vec2 screenPoint) const;
  bool IsPointerOverUI(glm::vec2 screenPoint) const { return !Raycast(screenPoint).empty(); }

  void BeginFrame() override { Layout(); }
  // After the last layout, the world labels are moved off the HUD (or hidden) for drawing.
  void EndFrame() override;

 private:
  friend class Canvas;
  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);

  std::vector<Canvas*> canvases_;  // enabled canvases, root or not, in the order enabled
  WorldLabelPlacement labels_;
};
