// UISystem: the canvases of the scene, their layout (at the start of each frame, so game code
// reads placed nodes, and again at its end, so the renderer draws what game code moved), the
// drawing order of the UI and the hit test under a screen point.
//
// Drawing order: canvases by ascending sortingOrder (then in the order they were enabled); inside
// a canvas the hierarchy depth first, a node before its children, siblings in sibling order, so
// later siblings draw on top; then, keeping that order inside each, by the layers of UiGroup
// (world labels, HUD, hints, panels, overlays). The hit test reports the reverse: topmost first.
//
// Fades: a panel easing closed stays in the window's drawing (FrameDrawOrder) for a moment after
// it is hidden, while the game, the hit test and DrawOrder see it gone at once.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Engine.h"
#include "engine/Object.h"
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
  struct DrawnGraphic {
    Graphic* graphic = nullptr;
    float fade = 1.0f;  // the product of the fades at and above it
  };
  // What the window draws: DrawOrder with the fades, the hidden nodes that fade in their places.
  std::vector<DrawnGraphic> FrameDrawOrder() const;

  // A fade: `node` and what is below it draw at `alpha`, and while `node` is hidden it still
  // draws in its place (for the window only). One per node, set, moved and ended by `owner`, the
  // component that eases the panel; a fade whose node or owner is destroyed is ignored, then
  // dropped at the end of the frame.
  void SetFade(GameObject& node, Component& owner, float alpha);
  void EndFade(const GameObject& node, const Component& owner);
  // Frames ended so far: a node shown before the last of them has been drawn.
  uint64_t framesEnded() const { return framesEnded_; }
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

  struct Fade {
    Ref<GameObject> node;
    Ref<Component> owner;
    float alpha = 1.0f;
  };
  const Fade* FadeOf(const GameObject& node) const;

  std::vector<Canvas*> canvases_;  // enabled canvases, root or not, in the order enabled
  WorldLabelPlacement labels_;
  std::vector<Fade> fades_;  // few: the panels easing closed, or shown again and fading back in
  uint64_t framesEnded_ = 0;
};
