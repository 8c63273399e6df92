// FrameRenderer: draws one whole frame: the world through the main camera (at the window's
// resolution or fewer pixels), then every canvas of the UI, then the overlays (the keypad). Owns the GL side of both; create it after the
// window's context and destroy it before. GL and SDL stay out of this header.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/UiAtlas.h"
#include "engine/render/WorldRenderer.h"

class Engine;
class KeypadOverlay;

class FrameRenderer {
 public:
  // Builds the UI atlas (fonts, icons, content sprites) and the GL programs; throws
  // std::runtime_error with the reason when they cannot be made.
  FrameRenderer(bool gles, const UiAtlasSources& sources);
  // With the atlas `takeAtlas` gives, asked for once the world's GL programs are built, so that
  // an atlas loaded or baked on another thread is made while they compile.
  FrameRenderer(bool gles, const std::function<UiAtlas()>& takeAtlas);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Draws into the bound window framebuffer of `size` pixels. With a `worldScale` below 1 the
  // world is drawn at that fraction of the pixels on each side and stretched over the window,
  // while the UI and the overlays keep every pixel (they are cheap, and text must stay sharp).
  void Draw(Engine& engine, glm::ivec2 size, const KeypadOverlay* overlay = nullptr, float worldScale = 1.0f);

  const UiAtlas& atlas() const;
  const WorldRenderer::Stats& worldStats() const;
  int uiDrawCalls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Writes RGBA pixels (top row first) as a PNG; false, with the reason in *error, when the file
// cannot be written.
bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error = nullptr);
// Reads a PNG as RGBA pixels, top row first; empty when the file cannot be read.
std::vector<uint8_t> ReadPng(const std::filesystem::path& path, int& width, int& height);
