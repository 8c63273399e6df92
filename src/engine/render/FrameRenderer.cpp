// FrameRenderer: world, canvases and overlays in one frame; PNG output for screenshots.
#include "engine/render/FrameRenderer.h"

#include <algorithm>

#include <glm/common.hpp>
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/Engine.h"
#include "engine/OutputFile.h"
#include "engine/render/KeypadOverlay.h"
#include "engine/render/UiMesh.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/WorldTarget.h"

// Draws a frame in a fixed order: the world first, straight into the window or through a smaller
// target stretched over it, then the UI mesh, which is emptied and refilled from the canvases and
// the overlay. C++ constructs the members in the order they are declared here, whatever the
// initialiser list says, so the world exists before takeAtlas is called, and ui and mesh are given
// an atlas that is already built. Apart from that, WritePng and ReadPng turn RGBA pixels into PNG
// files and back.
struct FrameRenderer::Impl {
  WorldRenderer world;  // first: its programs compile before the atlas is waited for
  UiAtlas atlas;
  UiRenderer ui;
  UiMesh mesh;
  WorldTarget worldTarget;

  Impl(bool gles, const std::function<UiAtlas()>& takeAtlas)
      : world(gles), atlas(takeAtlas()), ui(gles, atlas), mesh(atlas), worldTarget(gles) {}
};

FrameRenderer::FrameRenderer(bool gles, const UiAtlasSources& sources)
    : FrameRenderer(gles, [&sources] { return UiAtlas::Build(sources); }) {}
FrameRenderer::FrameRenderer(bool gles, const std::function<UiAtlas()>& takeAtlas)
    : impl_(std::make_unique<Impl>(gles, takeAtlas)) {}
FrameRenderer::~FrameRenderer() = default;

const UiAtlas& FrameRenderer::atlas() const { return impl_->atlas; }
const WorldRenderer::Stats& FrameRenderer::worldStats() const { return impl_->world.stats(); }
int FrameRenderer::uiDrawCalls() const { return impl_->ui.drawCalls(); }

void FrameRenderer::Draw(Engine& engine, glm::ivec2 size, const KeypadOverlay* overlay, float worldScale) {
  Impl& r = *impl_;
  // Each side is rounded and kept at 1 pixel or more: 1080x1920 at 0.5 gives 540x960, and a scale
  // of 0 gives 1x1. Scales above 1 count as 1.
  const glm::ivec2 worldSize = glm::max(glm::ivec2(1), glm::ivec2(glm::round(glm::vec2(size) * std::clamp(worldScale, 0.0f, 1.0f))));
  // Compared after rounding, so a scale just under 1 that rounds to the window's size also skips
  // the extra target and its stretch.
  if (worldSize == size) {
    r.world.Draw(engine, size.x, size.y);
  } else {
    r.worldTarget.Begin(worldSize);
    r.world.Draw(engine, worldSize.x, worldSize.y);
    r.worldTarget.End(size);
  }
  r.mesh.Clear();
  r.mesh.AddCanvases(engine);
  // Added after the canvases and laid out in window pixels, not in worldSize, so the world's scale
  // does not move or blur it.
  if (overlay) overlay->Draw(r.mesh, r.atlas, glm::vec2(size));
  r.ui.Draw(r.mesh, size.x, size.y);
}

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width * height * 4)) {
    if (error) *error = path.string() + ": there is no picture to write";
    return false;
  }
  // Encoded in memory and written with every step checked (stb leaves fwrite and fclose unchecked).
  std::string png;
  auto append = [](void* to, void* data, int size) { static_cast<std::string*>(to)->append(static_cast<char*>(data), static_cast<size_t>(size)); };
  // The last argument is the row stride in bytes: rows are expected tightly packed, 4 bytes a
  // pixel.
  if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0) {
    if (error) *error = path.string() + ": the picture cannot be encoded";
    return false;
  }
  return WriteWholeFile(path, png, error);
}

std::vector<uint8_t> ReadPng(const std::filesystem::path& path, int& width, int& height) {
  int channels = 0;
  // The final 4 makes stb convert to RGBA whatever the file holds; `channels` receives the file's
  // own count and plays no part in the size below.
  unsigned char* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) return {};
  std::vector<uint8_t> out(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  return out;
}
