// UiDump: the drawn UI elements of a frame, measured as the UI mesh draws them.
#include "engine/render/UiDump.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UISystem.h"

namespace {

// Screen pixels, origin bottom left (the UI's world space).
struct Box {
  glm::vec2 lo{0.0f}, hi{0.0f};
  bool Empty() const { return hi.x <= lo.x || hi.y <= lo.y; }
};

Box Clip(Box b, const ClipRect& c) {
  b.lo = glm::max(b.lo, glm::vec2(c.x, c.y));
  b.hi = glm::min(b.hi, glm::vec2(c.x + c.width, c.y + c.height));
  return b;
}

std::string PathOf(const Transform& node) {
  std::string path = node.gameObject().name;
  for (const Transform* t = node.parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

std::string DrawnText(const Text& text) {
  auto* rich = dynamic_cast<const RichTextLabel*>(&text);
  if (!rich) return text.text;
  std::string out;
  for (const TextRun& run : rich->runs()) {
    if (run.kind == TextRunKind::Text) out += run.text;
    else if (run.kind == TextRunKind::LineBreak) out += "\n";
  }
  return out;
}

// The box a graphic covers: its rectangle, or for a label the laid-out glyphs and icons.
std::optional<Box> Covered(Graphic& graphic, const UiAtlas& atlas) {
  const RectTransform& rt = graphic.rectTransform();
  auto c = rt.GetWorldCorners();
  Box box{glm::vec2(c[0]), glm::vec2(c[0])};
  for (const auto& p : c) {
    box.lo = glm::min(box.lo, glm::vec2(p));
    box.hi = glm::max(box.hi, glm::vec2(p));
  }
  if (box.Empty()) return std::nullopt;
  auto* text = dynamic_cast<Text*>(&graphic);
  if (!text) return box;
  if (text->text.empty()) return std::nullopt;
  const Rect own = rt.rect();
  const glm::vec2 pixels(glm::length(glm::vec2(c[3]) - glm::vec2(c[0])), glm::length(glm::vec2(c[1]) - glm::vec2(c[0])));
  const float pixelsPerUnit = own.size.x > 0.0f ? pixels.x / own.size.x : 1.0f;
  std::vector<TextRun> plain;
  const std::vector<TextRun>* runs = &plain;
  if (auto* rich = dynamic_cast<RichTextLabel*>(text)) runs = &rich->runs();
  else plain = PlainTextRuns(text->text, text->fontSize);
  TextBlock block = LayoutText(*runs, atlas, pixelsPerUnit, pixels, text->alignment, glm::vec4(1.0f));
  if (block.quads.empty()) return std::nullopt;
  glm::vec2 lo = block.quads.front().min, hi = block.quads.front().max;
  for (const TextQuad& q : block.quads) {
    lo = glm::min(lo, q.min);
    hi = glm::max(hi, q.max + glm::vec2(q.shear * (q.max.y - q.min.y), 0.0f));
  }
  // The quads are measured from the lower left of the upright rectangle.
  return Box{box.lo + lo, box.lo + hi};
}

}  // namespace

UiDumpFrame CollectUiDump(Engine& engine, const UiAtlas& atlas) {
  const Screen& screen = engine.System<Screen>();
  UiDumpFrame frame;
  frame.width = screen.width();
  frame.height = screen.height();
  frame.safeArea = screen.safeArea();
  const float height = static_cast<float>(screen.height());
  int order = 0;
  for (Graphic* graphic : engine.System<UISystem>().DrawOrder()) {
    if (graphic->EffectiveColor().w <= 0.0f) continue;
    std::optional<Box> box = Covered(*graphic, atlas);
    if (!box) continue;
    if (std::optional<ClipRect> clip = MaskClipOf(graphic->transform())) box = Clip(*box, *clip);
    if (box->Empty()) continue;
    UiGroup::Membership member = UiGroup::Of(graphic->transform());
    UiDumpElement e;
    e.path = PathOf(graphic->transform());
    e.group = member.group;
    e.layer = member.layer;
    e.backdrop = member.backdrop;
    e.order = order++;
    e.rect = {box->lo.x, height - box->hi.y, box->hi.x - box->lo.x, box->hi.y - box->lo.y};
    if (auto* text = dynamic_cast<Text*>(graphic)) e.text = DrawnText(*text);
    frame.elements.push_back(std::move(e));
  }
  return frame;
}
