// WorldTarget: an offscreen colour and depth target the world is drawn into at fewer pixels
// than the window's, then stretched over the window's framebuffer (filtered), so that the UI
// drawn after it keeps the window's full resolution. A plain texture drawn over a quad rather
// than a framebuffer blit: a blit into a multisampled window framebuffer (WebGL's antialiased
// canvas) is not allowed. Made on first use; needs a current GL context for its whole life.
// NOTE: include only from src/engine/render/*.cpp: it pulls in the GL headers.
#pragma once

#include <memory>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include "engine/render/CornerQuad.h"
#include "engine/render/GlProgram.h"

class WorldTarget {
 public:
  explicit WorldTarget(bool gles) : gles_(gles) {}
  ~WorldTarget();
  WorldTarget(const WorldTarget&) = delete;
  WorldTarget& operator=(const WorldTarget&) = delete;

  // Binds the target at `size` pixels (made again when the size changes) to be drawn into.
  void Begin(glm::ivec2 size);
  // Binds the window's framebuffer again and covers its `windowSize` pixels with the target.
  void End(glm::ivec2 windowSize);

  glm::ivec2 size() const { return size_; }

 private:
  void Release();

  bool gles_;
  glm::ivec2 size_{0};
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  GlProgram present_;
  std::unique_ptr<CornerQuad> quad_;
};
