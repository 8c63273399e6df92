// UiMesh: the triangles of one frame's UI, in screen pixels (origin bottom left), built on the
// CPU from the UI system's drawing order: images (pictures, nine-sliced frames, partial fills,
// the "_EffectAmount" greying of their material, a darker look while their button is pressed),
// plain and rich texts, with canvas group alpha, and clipping by RectMask2D as batches with a
// scissor rectangle. Overlays (the keypad) add quads and texts the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/TextLayout.h"
#include "engine/render/UiAtlas.h"

class Engine;
class Graphic;
class Image;
class ScreenShade;
class Text;
class Transform;

struct UiVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  uint32_t color = 0xFFFFFFFFu;  // premultiplied RGBA8 (r in the lowest byte)
  float glyph = 0.0f;            // 1: the texture's alpha is a distance field
  float grey = 0.0f;             // 0 .. 1 towards grey
};

// Pixels: x, y of the lower left corner, width, height.
struct ClipRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

struct UiBatch {
  size_t first = 0;  // vertex index
  size_t count = 0;
  std::optional<ClipRect> clip;
};

class UiMesh {
 public:
  explicit UiMesh(const UiAtlas& atlas) : atlas_(&atlas) {}

  void Clear();
  // Every graphic of UISystem::FrameDrawOrder(), back to front.
  void AddCanvases(Engine& engine);
  void AddGraphic(Graphic& graphic, float fade = 1.0f);  // fade: an extra alpha

  // Overlay drawing. Corners: bottom left, top left, top right, bottom right (pixels).
  void AddQuad(const glm::vec2 corners[4], const AtlasRegion& region, glm::vec4 color, float grey = 0.0f,
               bool glyph = false);
  void AddRect(glm::vec2 min, glm::vec2 max, const AtlasRegion& region, glm::vec4 color);
  // A nine-sliced picture over an upright rectangle; `pixelsPerUnit` sizes its border.
  void AddSliced(glm::vec2 min, glm::vec2 max, const AtlasRegion& region, glm::vec4 color, float pixelsPerUnit);
  void AddText(const std::vector<TextRun>& runs, glm::vec2 min, glm::vec2 max, TextAnchor alignment,
               glm::vec4 color, float pixelsPerUnit);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }
  // The sprite names asked for that the atlas does not have (each is logged once).
  const std::set<std::string>& missingSprites() const { return missing_; }

 private:
  void SetClip(std::optional<ClipRect> clip);
  void AddImage(Image& image, glm::vec4 color);
  void AddShade(const ScreenShade& shade, glm::vec4 color);
  void AddLabel(Text& text, glm::vec4 color);
  const AtlasRegion& RegionOf(const Image& image);
  void Push(const UiVertex& v);

  const UiAtlas* atlas_;
  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
  std::set<std::string> missing_;
  std::set<int> missingIcons_;
};

uint32_t PackColor(glm::vec4 straight);  // premultiplies
// The clip of the RectMask2Ds at and above a node (none: not masked), as the mesh draws it.
std::optional<ClipRect> MaskClipOf(const Transform& node);
