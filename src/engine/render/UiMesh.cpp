// UiMesh: images, texts and clipping of the canvases, as premultiplied triangles.
#include "engine/render/UiMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScreenShade.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

// Turns the UI's graphics into one list of triangle vertices, divided into batches that each have
// a single clip. AddCanvases walks the draw order, AddGraphic settles colour and clip, and the
// image, shade and label paths work out corners and texture coordinates. All of them end in Push,
// which appends to the last batch, so SetClip has to come before the vertices it is meant to cut.
// Colours stay straight alpha until PackColor premultiplies them. Sprite and icon names that are
// not found are remembered in the mesh, so each is logged once.
constexpr float kPressedShade = 0.78f;  // a held button darkens, as a default colour-tint button does

// Maps points of a rectangle's own space onto its drawn (possibly rotated) corners.
struct RectFrame {
  // The axes are the full bottom and left edges, not unit vectors: the centre is origin plus half
  // of each. That is what carries rotation and scale.
  glm::vec2 origin, xAxis, yAxis;  // world pixels
  Rect rect;
  bool valid = false;

  explicit RectFrame(const RectTransform& rt) {
    rect = rt.rect();
    auto c = rt.GetWorldCorners();
    origin = glm::vec2(c[0]);
    xAxis = glm::vec2(c[3]) - origin;
    yAxis = glm::vec2(c[1]) - origin;
    // World divides by the rectangle's size, so callers leave when this is false.
    valid = rect.size.x > 0.0f && rect.size.y > 0.0f;
  }
  glm::vec2 World(glm::vec2 local) const {
    // With min (-50, -20) and size (100, 40), the local point (0, 0) becomes the fraction (0.5,
    // 0.5), the centre.
    glm::vec2 f = (local - rect.min) / rect.size;
    return origin + xAxis * f.x + yAxis * f.y;
  }
  // From pixels measured from the lower left of the drawn rectangle (unrotated, unscaled).
  glm::vec2 FromPixels(glm::vec2 px) const {
    // An edge drawn with no length adds nothing, where a division would give infinity or NaN.
    glm::vec2 size = PixelSize();
    return origin + xAxis * (size.x > 0 ? px.x / size.x : 0.0f) + yAxis * (size.y > 0 ? px.y / size.y : 0.0f);
  }
  glm::vec2 PixelSize() const { return {glm::length(xAxis), glm::length(yAxis)}; }
  // Taken from the width alone; a different vertical scale does not change it.
  float PixelsPerUnit() const { return rect.size.x > 0.0f ? glm::length(xAxis) / rect.size.x : 1.0f; }
};

// The texture coordinate of a point given as a fraction of a picture (0,0 lower left).
glm::vec2 UvAt(const AtlasRegion& r, glm::vec2 f) {
  // Texture v runs downwards while f.y runs up: with uvMin.y 0.25 and uvMax.y 0.5, the bottom (f.y
  // = 0) gets 0.5 and the top gets 0.25.
  return {r.uvMin.x + (r.uvMax.x - r.uvMin.x) * f.x, r.uvMax.y + (r.uvMin.y - r.uvMax.y) * f.y};
}

std::optional<ClipRect> Intersect(std::optional<ClipRect> a, ClipRect b) {
  // No clip so far means nothing is cut, so the first mask is taken as it is.
  if (!a) return b;
  int x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  int x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
  // Areas that do not meet give a size of zero, not an absent clip: 0 to 10 against 20 to 30 gives
  // x 20, width 0. An absent clip would show everything instead.
  return ClipRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The clip of the masks at and above a node: the screen box of each mask's rectangle.
std::optional<ClipRect> ClipOf(const Transform& node) {
  std::optional<ClipRect> clip;
  // Starts at the node itself, so a mask also cuts a graphic on its own object.
  for (const Transform* t = &node; t; t = t->parent()) {
    auto* mask = t->gameObject().GetComponent<RectMask2D>();
    if (!mask || !mask->enabled()) continue;
    auto* rt = t->gameObject().GetComponent<RectTransform>();
    if (!rt) continue;
    auto c = rt->GetWorldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
      lo = glm::min(lo, glm::vec2(p));
      hi = glm::max(hi, glm::vec2(p));
    }
    // Rounded outwards to whole pixels: 10.4 to 20.2 becomes x 10, width 21 - 10 = 11. A rotated
    // mask clips by its bounding box.
    ClipRect box{static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
                 static_cast<int>(std::ceil(hi.x) - std::floor(lo.x)), static_cast<int>(std::ceil(hi.y) - std::floor(lo.y))};
    clip = Intersect(clip, box);
  }
  return clip;
}

}  // namespace

std::optional<ClipRect> MaskClipOf(const Transform& node) { return ClipOf(node); }

// Premultiplies and packs with red in the lowest byte: (1, 0.5, 0) at alpha 0.5 gives bytes 128,
// 64, 0 and 128, which is 0x80004080. Without the clamp a value above 1 would spill into the next
// channel's bits.
uint32_t PackColor(glm::vec4 c) {
  c = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(v * 255.0f)); };
  return byte(c.x * c.w) | byte(c.y * c.w) << 8 | byte(c.z * c.w) << 16 | byte(c.w) << 24;
}

// The sets of missing sprites and icons are kept, so a mesh refilled each frame does not log them
// again.
void UiMesh::Clear() {
  vertices_.clear();
  batches_.clear();
}

// Graphics in a row with an equal clip share a batch. A batch still without vertices is given the
// new clip, so no empty one is left behind in the middle.
void UiMesh::SetClip(std::optional<ClipRect> clip) {
  if (!batches_.empty() && batches_.back().clip == clip) return;
  if (!batches_.empty() && batches_.back().count == 0) {
    batches_.back().clip = clip;
    return;
  }
  batches_.push_back({vertices_.size(), 0, clip});
}

// Every vertex has to come through here: this keeps the last batch's start plus count equal to the
// number of vertices. Without an earlier SetClip, an unclipped batch is opened.
void UiMesh::Push(const UiVertex& v) {
  if (batches_.empty()) batches_.push_back({0, 0, std::nullopt});
  vertices_.push_back(v);
  ++batches_.back().count;
}

void UiMesh::AddCanvases(Engine& engine) {
  for (const UISystem::DrawnGraphic& d : engine.System<UISystem>().FrameDrawOrder()) AddGraphic(*d.graphic, d.fade);
  // Without this, whatever is added next would still be cut by the last graphic's mask.
  SetClip(std::nullopt);
}

void UiMesh::AddGraphic(Graphic& graphic, float fade) {
  glm::vec4 color = graphic.EffectiveColor();
  color.w *= fade;
  if (auto* button = graphic.gameObject().GetComponent<Button>(); button && button->isPressed())
    color = glm::vec4(glm::vec3(color) * kPressedShade, color.w);
  if (color.w <= 0.0f) return;
  std::optional<ClipRect> clip = ClipOf(graphic.transform());
  if (clip && (clip->width <= 0 || clip->height <= 0)) return;  // masked away entirely
  SetClip(clip);
  if (auto* image = dynamic_cast<Image*>(&graphic)) AddImage(*image, color);
  else if (auto* shade = dynamic_cast<ScreenShade*>(&graphic)) AddShade(*shade, color);
  else if (auto* text = dynamic_cast<Text*>(&graphic)) AddLabel(*text, color);
}

// A sprite name takes precedence over an icon index. A name that is not found gives the white
// region at once, without trying the index; a negative index means no icon.
const AtlasRegion& UiMesh::RegionOf(const Image& image) {
  if (!image.sprite.empty()) {
    if (const AtlasRegion* r = atlas_->Sprite(image.sprite)) return *r;
    // insert() reports true only the first time a name goes in, which limits the warning to one
    // per name.
    if (missing_.insert(image.sprite).second)
      Log::Warning("{}: sprite \"{}\" is not in the sprite set (content/sprites or the built-in icons); "
                   "it is drawn as a plain rectangle", image.gameObject().name, image.sprite);
    return atlas_->White();
  }
  if (image.spriteIndex >= 0) {
    if (const AtlasRegion* r = atlas_->Icon(image.spriteIndex)) return *r;
    if (missingIcons_.insert(image.spriteIndex).second)
      Log::Warning("{}: icon {} is not in the icon set; it is drawn as a plain rectangle", image.gameObject().name,
                   image.spriteIndex);
  }
  return atlas_->White();
}

void UiMesh::AddImage(Image& image, glm::vec4 color) {
  RectFrame frame(image.rectTransform());
  if (!frame.valid) return;
  float grey = 0.0f;
  if (image.material) {
    color *= image.material->color;
    grey = std::clamp(image.material->GetFloat("_EffectAmount"), 0.0f, 1.0f);
  }
  const AtlasRegion& region = RegionOf(image);
  bool sliced = region.border != glm::vec4(0.0f);
  // AddSliced lays out axis-aligned cells only, so it needs edges that lean by less than a
  // thousandth of a pixel. A rotated or partly filled picture takes the polygon path and is
  // stretched as a whole.
  bool upright = std::abs(frame.xAxis.y) < 1e-3f && std::abs(frame.yAxis.x) < 1e-3f;
  if (sliced && image.fillAmount >= 1.0f && upright) {
    glm::vec2 lo = frame.origin, hi = frame.origin + frame.xAxis + frame.yAxis;
    // AddSliced writes a grey of 0; the vertices it appends from this index on get the image's own
    // value afterwards.
    size_t start = vertices_.size();
    AddSliced(lo, hi, region, color, frame.PixelsPerUnit());
    for (size_t i = start; i < vertices_.size(); ++i) vertices_[i].grey = grey;
    return;
  }
  std::vector<glm::vec2> polygon = image.FillPolygon();
  if (polygon.size() < 3) return;
  const uint32_t packed = PackColor(color);
  auto vertex = [&](glm::vec2 local) {
    // The texture coordinate follows from the point's place in the full rectangle, so a
    // half-filled image shows half of the picture rather than all of it squeezed.
    glm::vec2 f = (local - frame.rect.min) / frame.rect.size;
    return UiVertex{frame.World(local), UvAt(region, f), packed, 0.0f, grey};
  };
  UiVertex first = vertex(polygon[0]);
  // A fan around the first point: a polygon of n points gives n - 2 triangles, so four corners
  // give (0, 1, 2) and (0, 2, 3).
  for (size_t i = 1; i + 1 < polygon.size(); ++i) {
    Push(first);
    Push(vertex(polygon[i]));
    Push(vertex(polygon[i + 1]));
  }
}

void UiMesh::AddShade(const ScreenShade& shade, glm::vec4 color) {
  glm::vec2 lo, hi;
  shade.Corners(lo, hi);
  AddRect(lo, hi, atlas_->White(), color);
}

// Lays the text out in unrotated pixels and then maps each quad's corners through the frame, so a
// rotated label turns as a whole.
void UiMesh::AddLabel(Text& text, glm::vec4 color) {
  RectFrame frame(text.rectTransform());
  if (!frame.valid || text.text.empty()) return;
  std::vector<TextRun> plain;
  const std::vector<TextRun>* runs = nullptr;
  if (auto* rich = dynamic_cast<RichTextLabel*>(&text)) {
    runs = &rich->runs();
  } else {
    plain = PlainTextRuns(text.text, text.fontSize);
    runs = &plain;
  }
  TextBlock block = LayoutText(*runs, *atlas_, frame.PixelsPerUnit(), frame.PixelSize(), text.alignment, color);
  for (const TextQuad& q : block.quads) {
    // The slant moves only the two top corners; the baseline side stays in place.
    float shear = q.shear * (q.max.y - q.min.y);
    glm::vec2 corners[4] = {frame.FromPixels(q.min), frame.FromPixels({q.min.x + shear, q.max.y}),
                            frame.FromPixels({q.max.x + shear, q.max.y}), frame.FromPixels({q.max.x, q.min.y})};
    AddQuad(corners, q.region, q.color, 0.0f, q.glyph);
  }
}

// Expects the corners as lower left, upper left, upper right, lower right; another order would
// twist the picture. The two triangles share the diagonal from lower left to upper right.
void UiMesh::AddQuad(const glm::vec2 corners[4], const AtlasRegion& region, glm::vec4 color, float grey, bool glyph) {
  const uint32_t packed = PackColor(color);
  const float g = glyph ? 1.0f : 0.0f;
  UiVertex bl{corners[0], UvAt(region, {0, 0}), packed, g, grey};
  UiVertex tl{corners[1], UvAt(region, {0, 1}), packed, g, grey};
  UiVertex tr{corners[2], UvAt(region, {1, 1}), packed, g, grey};
  UiVertex br{corners[3], UvAt(region, {1, 0}), packed, g, grey};
  Push(bl);
  Push(tl);
  Push(tr);
  Push(bl);
  Push(tr);
  Push(br);
}

void UiMesh::AddRect(glm::vec2 min, glm::vec2 max, const AtlasRegion& region, glm::vec4 color) {
  glm::vec2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
  AddQuad(corners, region, color);
}

// Cuts the rectangle into three columns and three rows, so that the corners keep their shape while
// the edges and the middle stretch.
void UiMesh::AddSliced(glm::vec2 min, glm::vec2 max, const AtlasRegion& region, glm::vec4 color, float pixelsPerUnit) {
  // Border in screen pixels: left, bottom, right, top; shrunk together when the rectangle is small.
  glm::vec4 b = region.border * pixelsPerUnit;
  glm::vec2 size = max - min;
  // Borders of 20 + 20 pixels in a rectangle 30 wide give 30 / 40 = 0.75, so each shrinks to 15
  // and the middle column vanishes. The floor of 1e-3 avoids dividing by zero when an axis has no
  // border.
  float fit = std::min({1.0f, size.x / std::max(1e-3f, b.x + b.z), size.y / std::max(1e-3f, b.y + b.w)});
  b *= fit;
  const float xs[4] = {min.x, min.x + b.x, max.x - b.z, max.x};
  const float ys[4] = {min.y, min.y + b.y, max.y - b.w, max.y};
  const glm::vec2 px = region.pixelSize;
  // These fractions come from the border before it shrank, so a small rectangle shows whole
  // corners at a smaller size, not cropped ones.
  const float fx[4] = {0.0f, region.border.x / px.x, 1.0f - region.border.z / px.x, 1.0f};
  const float fy[4] = {0.0f, region.border.y / px.y, 1.0f - region.border.w / px.y, 1.0f};
  const uint32_t packed = PackColor(color);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Skips the cells a missing or shrunken border leaves without area.
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
      UiVertex bl{{xs[i], ys[j]}, UvAt(region, {fx[i], fy[j]}), packed, 0.0f, 0.0f};
      UiVertex tl{{xs[i], ys[j + 1]}, UvAt(region, {fx[i], fy[j + 1]}), packed, 0.0f, 0.0f};
      UiVertex tr{{xs[i + 1], ys[j + 1]}, UvAt(region, {fx[i + 1], fy[j + 1]}), packed, 0.0f, 0.0f};
      UiVertex br{{xs[i + 1], ys[j]}, UvAt(region, {fx[i + 1], fy[j]}), packed, 0.0f, 0.0f};
      Push(bl);
      Push(tl);
      Push(tr);
      Push(bl);
      Push(tr);
      Push(br);
    }
  }
}

// Lays out text in an upright box given in screen pixels, so the quads are only shifted by `min`.
// It sets no clip of its own and falls under the one last set.
void UiMesh::AddText(const std::vector<TextRun>& runs, glm::vec2 min, glm::vec2 max, TextAnchor alignment,
                     glm::vec4 color, float pixelsPerUnit) {
  TextBlock block = LayoutText(runs, *atlas_, pixelsPerUnit, max - min, alignment, color);
  for (const TextQuad& q : block.quads) {
    float shear = q.shear * (q.max.y - q.min.y);
    glm::vec2 corners[4] = {min + q.min, min + glm::vec2(q.min.x + shear, q.max.y), min + glm::vec2(q.max.x + shear, q.max.y),
                            min + glm::vec2(q.max.x, q.min.y)};
    AddQuad(corners, q.region, q.color, 0.0f, q.glyph);
  }
}
