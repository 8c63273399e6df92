// WorldLabelPlacement: moving world labels in from the edges and off the HUD.
#include "engine/ui/WorldLabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/common.hpp>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiGroup.h"

namespace {

// Screen pixels, origin bottom left.
struct Box {
  glm::vec2 lo{0.0f}, hi{0.0f};
  bool Meets(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
  void Add(const Box& o) {
    lo = glm::min(lo, o.lo);
    hi = glm::max(hi, o.hi);
  }
};

// A glyph is drawn a little beyond its label's box (the soft edge of its distance field): HUD
// boxes are kept this fraction of the screen height wider on every side.
constexpr float kClearance = 0.006f;
// How many HUD elements in a row a label may step past before it is hidden instead.
constexpr int kMaxSteps = 4;
// Below this a label would be unreadable: it is hidden instead of shrunk further.
constexpr float kSmallestScale = 0.3f;

Box BoxOf(const Graphic& g) {
  auto c = g.rectTransform().GetWorldCorners();
  Box b{glm::vec2(c[0]), glm::vec2(c[0])};
  for (const auto& p : c) b.Add({glm::vec2(p), glm::vec2(p)});
  return b;
}

// Where a label may draw: lines beyond its box's height overflow it, centred ones both ways, so
// a text is taken half a line taller on each side (the fonts are the renderer's; this layer
// works without them, and the same in a headless run as in the window).
Box DrawnBoxOf(const Graphic& g) {
  Box b = BoxOf(g);
  if (auto* text = dynamic_cast<const Text*>(&g)) {
    const RectTransform& rt = g.rectTransform();
    const float height = rt.size().y;
    const float pixelsPerUnit = height > 0.0f ? (b.hi.y - b.lo.y) / height : 1.0f;
    const float overflow = 0.5f * text->fontSize * pixelsPerUnit;
    b.lo.y -= overflow;
    b.hi.y += overflow;
  }
  return b;
}

bool Drawn(const Graphic& g) {
  if (!g.enabled() || g.EffectiveColor().w <= 0.0f) return false;
  Box b = BoxOf(g);
  return b.hi.x > b.lo.x && b.hi.y > b.lo.y;
}

// Depth first over active nodes.
template <class Fn>
void Visit(GameObject& node, Fn&& fn) {
  if (!node.activeInHierarchy()) return;
  if (!fn(node)) return;
  for (Transform* child : node.transform().children()) Visit(child->gameObject(), fn);
}

std::optional<Box> DrawnBox(GameObject& root) {
  std::optional<Box> box;
  Visit(root, [&](GameObject& node) {
    for (Graphic* g : node.GetComponents<Graphic>()) {
      if (!Drawn(*g)) continue;
      if (box) box->Add(DrawnBoxOf(*g));
      else box = DrawnBoxOf(*g);
    }
    return true;
  });
  return box;
}

}  // namespace

void WorldLabelPlacement::Place(const UISystem& ui, const Screen& screen) {
  hidden_.clear();
  const glm::vec2 size(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
  const float clearance = kClearance * size.y;
  std::vector<GameObject*> labels;
  std::vector<Box> hud;
  for (Canvas* canvas : ui.RootCanvases()) {
    Visit(canvas->gameObject(), [&](GameObject& node) {
      auto* group = node.GetComponent<UiGroup>();
      if (group && group->enabled() && group->layer == UiLayer::WorldLabel) {
        if (!group->container) {
          labels.push_back(&node);
        } else {
          for (Transform* child : node.transform().children())
            if (child->gameObject().activeInHierarchy()) labels.push_back(&child->gameObject());
        }
        return false;
      }
      for (Graphic* g : node.GetComponents<Graphic>()) {
        if (!Drawn(*g)) continue;
        UiGroup::Membership m = UiGroup::Of(g->transform());
        if (m.layer != UiLayer::Hud || m.backdrop) continue;
        Box b = BoxOf(*g);
        hud.push_back({b.lo - clearance, b.hi + clearance});
      }
      return true;
    });
  }
  const Screen::PixelRect safe = screen.safeArea();
  const Box area{{static_cast<float>(safe.x), size.y - static_cast<float>(safe.y + safe.height)},
                 {static_cast<float>(safe.x + safe.width), size.y - static_cast<float>(safe.y)}};
  const glm::vec2 room = area.hi - area.lo;
  for (GameObject* label : labels) {
    std::optional<Box> box = DrawnBox(*label);
    if (!box) continue;
    Transform& t = label->transform();
    const glm::vec2 anchor(t.position());
    if (anchor.x < 0.0f || anchor.y < 0.0f || anchor.x > size.x || anchor.y > size.y) {
      hidden_.insert(label);
      continue;
    }
    // A label larger than the safe area shrinks about its anchor until it fits. It is measured
    // at the scale it has now: the game's labels set theirs each frame, and one that does not
    // keeps the fitted scale and fits from then on.
    glm::vec2 extent = box->hi - box->lo;
    const float fit = std::min({1.0f, room.x / extent.x, room.y / extent.y});
    if (fit < kSmallestScale) {
      hidden_.insert(label);
      continue;
    }
    if (fit < 1.0f) {
      t.SetLocalScale(t.localScale() * fit);
      box = Box{anchor + (box->lo - anchor) * fit, anchor + (box->hi - anchor) * fit};
      extent = box->hi - box->lo;
    }
    // Into the safe area, then up or down past the HUD elements it meets, the nearer way first.
    glm::vec2 shift = glm::clamp(box->lo, area.lo, glm::max(area.lo, area.hi - extent)) - box->lo;
    Box at{box->lo + shift, box->hi + shift};
    bool clear = false;
    for (int step = 0; step <= kMaxSteps && !clear; ++step) {
      auto blocker = std::find_if(hud.begin(), hud.end(), [&](const Box& h) { return h.Meets(at); });
      if (blocker == hud.end()) {
        clear = true;
        break;
      }
      const float down = blocker->lo.y - at.hi.y, up = blocker->hi.y - at.lo.y;
      const bool downFits = at.lo.y + down >= area.lo.y, upFits = at.hi.y + up <= area.hi.y;
      if (!downFits && !upFits) break;
      const float dy = !upFits || (downFits && -down <= up) ? down : up;
      at.lo.y += dy;
      at.hi.y += dy;
      shift.y += dy;
    }
    if (!clear) {
      hidden_.insert(label);
      continue;
    }
    if (shift != glm::vec2(0.0f)) t.SetPosition(t.position() + glm::vec3(shift, 0.0f));
  }
}
