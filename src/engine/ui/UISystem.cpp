// UISystem: canvas bookkeeping, layout, drawing order and the UI hit test.
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGroup.h"

void UISystem::Add(Canvas& canvas) {
  // A canvas listed twice would be drawn and hit twice.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UISystem::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

std::vector<Canvas*> UISystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  // The stable sort keeps canvases of equal order as they were added; a higher order is drawn
  // later, on top.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

void UISystem::Layout() {
  for (Canvas* c : RootCanvases()) c->Layout();
}

void UISystem::EndFrame() {
  Layout();
  std::vector<Canvas*> roots = RootCanvases();
  if (!roots.empty()) labels_.Place(*this, roots.front()->engine().System<Screen>());
  std::erase_if(fades_, [](const Fade& f) { return !f.node || !f.owner; });
  ++framesEnded_;
}

void UISystem::SetFade(GameObject& node, Component& owner, float alpha) {
  for (Fade& f : fades_)
    if (f.node.get() == &node) {
      f.owner = &owner;
      f.alpha = alpha;
      return;
    }
  fades_.push_back({&node, &owner, alpha});
}

void UISystem::EndFade(const GameObject& node, const Component& owner) {
  std::erase_if(fades_, [&](const Fade& f) { return f.node.get() == &node && f.owner.get() == &owner; });
}

const UISystem::Fade* UISystem::FadeOf(const GameObject& node) const {
  for (const Fade& f : fades_)
    if (f.node.get() == &node && f.owner) return &f;
  return nullptr;
}

namespace {
// Walks a canvas in drawing order. `blocks`: no canvas group above lets the pointer through.
template <class Fn>
void Walk(const WorldLabelPlacement& labels, GameObject& node, bool blocks, Fn&& visit) {
  if (!node.activeInHierarchy() || labels.IsHidden(node)) return;
  if (auto* group = node.GetComponent<CanvasGroup>(); group && group->enabled())
    blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
  if (!visit(node, blocks)) return;
  for (Transform* child : node.transform().children()) Walk(labels, child->gameObject(), blocks, visit);
}

// Orders a canvas's graphics (in hierarchy order) by their layers, keeping the hierarchy's
// order inside each layer: a panel covers the HUD wherever the two sit in the hierarchy.
// `graphicOf` reads the graphic of an item.
template <class Item, class GraphicOf>
void SortByLayer(std::vector<Item>& items, GraphicOf graphicOf) {
  std::vector<std::pair<UiLayer, Item>> ranked;
  ranked.reserve(items.size());
  for (const Item& item : items) ranked.emplace_back(UiGroup::Of(graphicOf(item)->transform()).layer, item);
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < ranked.size(); ++i) items[i] = ranked[i].second;
}
}  // namespace

std::vector<Graphic*> UISystem::DrawOrder() const {
  std::vector<Graphic*> out;
  for (const DrawnGraphic& drawn : FrameDrawOrder())
    if (drawn.graphic->gameObject().activeInHierarchy()) out.push_back(drawn.graphic);
  return out;
}

std::vector<UISystem::DrawnGraphic> UISystem::FrameDrawOrder() const {
  std::vector<DrawnGraphic> out;
  // As Walk, but a hidden node with a fade is entered too (below an active root canvas,
  // activeSelf along the way is activeInHierarchy), and the fades multiply on the way down.
  auto walk = [&](auto& self, GameObject& node, float fade, std::vector<DrawnGraphic>& inCanvas) -> void {
    if (labels_.IsHidden(node)) return;
    const Fade* own = fades_.empty() ? nullptr : FadeOf(node);
    if (!node.activeSelf() && !own) return;
    if (own) fade *= own->alpha;
    // Every drawn frame walks the whole UI: the node's components are read in place.
    for (const auto& component : node.components())
      if (auto* g = dynamic_cast<Graphic*>(component.get()); g && !g->destroyed() && g->enabled()) inCanvas.push_back({g, fade});
    for (Transform* child : node.transform().children()) self(self, child->gameObject(), fade, inCanvas);
  };
  for (Canvas* c : RootCanvases()) {
    std::vector<DrawnGraphic> inCanvas;
    walk(walk, c->gameObject(), 1.0f, inCanvas);
    SortByLayer(inCanvas, [](const DrawnGraphic& d) { return d.graphic; });
    out.insert(out.end(), inCanvas.begin(), inCanvas.end());
  }
  return out;
}

std::vector<Graphic*> UISystem::Raycast(glm::vec2 point) const {
  std::vector<Graphic*> hits;
  std::vector<Canvas*> canvases = RootCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    std::vector<Graphic*> inCanvas;  // back to front
    Walk(labels_, (*it)->gameObject(), true, [&](GameObject& node, bool blocks) {
      if (auto* mask = node.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        auto* rt = node.GetComponent<RectTransform>();
        if (rt && !rt->ContainsScreenPoint(point)) return false;  // nothing below shows here
      }
      if (!blocks) return true;
      for (Graphic* g : node.GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget && g->ContainsScreenPoint(point))
          inCanvas.push_back(g);
      return true;
    });
    SortByLayer(inCanvas, [](Graphic* g) { return g; });
    hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
  }
  return hits;
}
