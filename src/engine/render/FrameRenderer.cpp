// FrameRenderer: world, canvases and overlays in one frame; PNG output for screenshots.
#include "engine/render/FrameRenderer.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/Engine.h"
#include "engine/render/KeypadOverlay.h"
#include "engine/render/UiMesh.h"
#include "engine/render/UiRenderer.h"

struct FrameRenderer::Impl {
  WorldRenderer world;  // first: its programs compile before the atlas is waited for
  UiAtlas atlas;
  UiRenderer ui;
  UiMesh mesh;

  Impl(bool gles, const std::function<UiAtlas()>& takeAtlas)
      : world(gles), atlas(takeAtlas()), ui(gles, atlas), mesh(atlas) {}
};

FrameRenderer::FrameRenderer(bool gles, const UiAtlasSources& sources)
    : FrameRenderer(gles, [&sources] { return UiAtlas::Build(sources); }) {}
FrameRenderer::FrameRenderer(bool gles, const std::function<UiAtlas()>& takeAtlas)
    : impl_(std::make_unique<Impl>(gles, takeAtlas)) {}
FrameRenderer::~FrameRenderer() = default;

const UiAtlas& FrameRenderer::atlas() const { return impl_->atlas; }
const WorldRenderer::Stats& FrameRenderer::worldStats() const { return impl_->world.stats(); }
int FrameRenderer::uiDrawCalls() const { return impl_->ui.drawCalls(); }

void FrameRenderer::Draw(Engine& engine, glm::ivec2 size, const KeypadOverlay* overlay) {
  Impl& r = *impl_;
  r.world.Draw(engine, size.x, size.y);
  r.mesh.Clear();
  r.mesh.AddCanvases(engine);
  if (overlay) overlay->Draw(r.mesh, r.atlas, glm::vec2(size));
  r.ui.Draw(r.mesh, size.x, size.y);
}

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width * height * 4)) return false;
  return stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

std::vector<uint8_t> ReadPng(const std::filesystem::path& path, int& width, int& height) {
  int channels = 0;
  unsigned char* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) return {};
  std::vector<uint8_t> out(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  return out;
}
