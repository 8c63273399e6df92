// UiDump: the drawn UI elements of a frame, measured as the UI mesh draws them.
#include "engine/render/UiDump.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/KeypadOverlay.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScreenKeyboard.h"
#include "engine/ui/ScreenShade.h"
#include "engine/ui/UISystem.h"

namespace {

// Screen pixels, origin bottom left (the UI's world space).
struct Box {
  glm::vec2 lo{0.0f}, hi{0.0f};
  // Also true of the inverted box Clip gives when the two areas do not meet.
  bool Empty() const { return hi.x <= lo.x || hi.y <= lo.y; }
};

// Does not clamp: a box from x 0 to 10 cut by a clip from 20 to 30 comes out as lo 20, hi 10, so
// callers have to ask Empty() before using its size.
Box Clip(Box b, const ClipRect& c) {
  b.lo = glm::max(b.lo, glm::vec2(c.x, c.y));
  b.hi = glm::min(b.hi, glm::vec2(c.x + c.width, c.y + c.height));
  return b;
}

// Walks up to the root and puts each parent's name in front, which gives the topmost object first,
// as in "Canvas/Panel/Label".
std::string PathOf(const Transform& node) {
  std::string path = node.gameObject().name;
  for (const Transform* t = node.parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

// A rich label's text is put together from its parsed runs rather than its source string. Runs
// that are neither text nor line breaks add nothing.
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

// The box of a laid-out text's glyphs (slanted ones included), measured from `origin`.
Box GlyphsAt(glm::vec2 origin, const TextBlock& block) {
  // Needs at least one quad, as front() of an empty list is undefined; both callers test for that
  // first.
  glm::vec2 lo = block.quads.front().min, hi = block.quads.front().max;
  for (const TextQuad& q : block.quads) {
    lo = glm::min(lo, q.min);
    // A slanted quad's top edge is moved right by shear times height: 20 pixels high with a shear
    // of 0.2 reaches 4 pixels further.
    hi = glm::max(hi, q.max + glm::vec2(q.shear * (q.max.y - q.min.y), 0.0f));
  }
  return Box{origin + lo, origin + hi};
}

// The box a graphic covers: its rectangle, or for a label the laid-out glyphs and icons.
std::optional<Box> Covered(Graphic& graphic, const UiAtlas& atlas) {
  // A shade gives its own corners, so it is handled before the RectTransform is looked at.
  if (auto* shade = dynamic_cast<const ScreenShade*>(&graphic)) {
    Box whole;
    shade->Corners(whole.lo, whole.hi);
    return whole;
  }
  const RectTransform& rt = graphic.rectTransform();
  auto c = rt.GetWorldCorners();
  Box box{glm::vec2(c[0]), glm::vec2(c[0])};
  // All four corners are taken in, so a rotated rectangle gives its upright bounding box.
  for (const auto& p : c) {
    box.lo = glm::min(box.lo, glm::vec2(p));
    box.hi = glm::max(box.hi, glm::vec2(p));
  }
  if (box.Empty()) return std::nullopt;
  auto* text = dynamic_cast<Text*>(&graphic);
  if (!text) return box;
  if (text->text.empty()) return std::nullopt;
  const Rect own = rt.rect();
  // Corner 0 is the lower left, 1 the upper left and 3 the lower right. Edge lengths rather than
  // box sides keep the layout width right for a rotated label.
  const glm::vec2 pixels(glm::length(glm::vec2(c[3]) - glm::vec2(c[0])), glm::length(glm::vec2(c[1]) - glm::vec2(c[0])));
  // A label 200 units wide drawn over 300 pixels gives 1.5.
  const float pixelsPerUnit = own.size.x > 0.0f ? pixels.x / own.size.x : 1.0f;
  std::vector<TextRun> plain;
  // Points either at the label's own runs or at `plain`, which therefore has to live until the
  // layout is done.
  const std::vector<TextRun>* runs = &plain;
  if (auto* rich = dynamic_cast<RichTextLabel*>(text)) runs = &rich->runs();
  else plain = PlainTextRuns(text->text, text->fontSize);
  TextBlock block = LayoutText(*runs, atlas, pixelsPerUnit, pixels, text->alignment, glm::vec4(1.0f));
  if (block.quads.empty()) return std::nullopt;
  // The quads are measured from the lower left of the upright rectangle.
  return GlyphsAt(box.lo, block);
}

// The on-screen keypad the window draws over everything while the keyboard is open.
void AddKeypad(UiDumpFrame& frame, const std::string& typed, const UiAtlas& atlas, int& order) {
  const glm::vec2 screen(static_cast<float>(frame.width), static_cast<float>(frame.height));
  auto add = [&](std::string path, Box box, std::optional<std::string> text, bool backdrop) {
    // The panel runs past the bottom edge to hide its lower rounded corners: what shows is kept.
    box = Clip(box, ClipRect{0, 0, frame.width, frame.height});
    UiDumpElement e;
    e.path = std::move(path);
    e.group = "keypad";
    e.layer = UiLayer::Overlay;
    e.backdrop = backdrop;
    // `order` is the caller's counter, so the keypad's numbers go on from the last canvas element.
    e.order = order++;
    // Flips y to a top left origin: on a screen 1080 high, a box from y 100 to 150 gets y = 1080 -
    // 150 = 930 and height 50.
    e.rect = {box.lo.x, screen.y - box.hi.y, box.hi.x - box.lo.x, box.hi.y - box.lo.y};
    e.text = std::move(text);
    frame.elements.push_back(std::move(e));
  };
  for (const KeypadOverlay::Piece& piece : KeypadOverlay::Pieces(screen, typed, -1)) {
    add("Keypad/" + piece.name, Box{piece.rect.min, piece.rect.max()}, std::nullopt, !piece.rounded);
    // A label is an element of its own, added after its piece and so numbered above it.
    if (piece.label.empty()) continue;
    // Keypad pieces are already in screen pixels, hence the scale of 1.
    TextBlock block = LayoutText({KeypadOverlay::LabelRun(piece)}, atlas, 1.0f, piece.labelRect.size, piece.anchor,
                                 piece.ink);
    if (block.quads.empty()) continue;
    add("Keypad/" + piece.name + "/Label", GlyphsAt(piece.labelRect.min, block), piece.label, false);
  }
}

}  // namespace

// Takes the graphics in draw order and drops those that would show nothing. The order number rises
// only for elements that are kept, so the numbers have no gaps.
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
    // The same mask clip the mesh uses, so the rectangle shrinks to the part that shows.
    if (std::optional<ClipRect> clip = MaskClipOf(graphic->transform())) box = Clip(*box, *clip);
    if (box->Empty()) continue;
    UiGroup::Membership member = UiGroup::Of(graphic->transform());
    UiDumpElement e;
    e.path = PathOf(graphic->transform());
    e.group = member.group;
    e.layer = member.layer;
    // A shade counts as a backdrop whatever its group says.
    e.backdrop = member.backdrop || dynamic_cast<const ScreenShade*>(graphic) != nullptr;
    e.order = order++;
    e.rect = {box->lo.x, height - box->hi.y, box->hi.x - box->lo.x, box->hi.y - box->lo.y};
    if (auto* text = dynamic_cast<Text*>(graphic)) e.text = DrawnText(*text);
    frame.elements.push_back(std::move(e));
  }
  if (const ScreenKeyboard* keyboard = engine.FindSystem<ScreenKeyboard>(); keyboard && keyboard->visible())
    AddKeypad(frame, keyboard->text(), atlas, order);
  return frame;
}

std::string UiDumpJson(const UiDumpFrame& frame, int indent) {
  nlohmann::json elements = nlohmann::json::array();
  for (const UiDumpElement& e : frame.elements) {
    // nlohmann reads a braced list of pairs that begin with strings as an object and the four
    // plain numbers of "rect" as an array.
    nlohmann::json j = {{"path", e.path},
                        {"group", e.group},
                        {"layer", UiLayerName(e.layer)},
                        {"order", e.order},
                        {"rect", {e.rect.x, e.rect.y, e.rect.w, e.rect.h}}};
    if (e.backdrop) j["backdrop"] = true;
    if (e.text) j["text"] = *e.text;
    elements.push_back(std::move(j));
  }
  const Screen::PixelRect& safe = frame.safeArea;
  const nlohmann::json dump = {{"screen", {{"w", frame.width}, {"h", frame.height}}},
                               {"safeArea", {safe.x, safe.y, safe.width, safe.height}},
                               {"elements", std::move(elements)}};
  // With `replace`, bytes that are not valid UTF-8 in a name or text become the replacement
  // character; the default handler would throw.
  return dump.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}
