// WorldTarget: the world's smaller framebuffer and the pass that stretches it over the window.
#include "engine/render/WorldTarget.h"

#include <stdexcept>

#include "engine/render/TargetTexture.h"

namespace {

// Begin redirects drawing into a colour texture and depth renderbuffer, and End draws that texture
// over framebuffer 0 with the two shaders here. The GL objects are kept between frames and rebuilt
// when the requested size differs from size_. Begin has to come before End, since End samples
// colour_. The present program and its quad are built by the first End and outlive size changes.
constexpr const char* kPresentVertex = R"(
layout(location = 0) in vec2 aCorner;   // -1 .. 1
out vec2 vUv;
void main() {
  vUv = aCorner * 0.5 + 0.5;
  gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

constexpr const char* kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uWorld;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(texture(uWorld, vUv).rgb, 1.0); }
)";

}  // namespace

WorldTarget::~WorldTarget() { Release(); }

void WorldTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second Release harmless, such as the destructor's after a failed Begin.
  framebuffer_ = colour_ = depth_ = 0;
  size_ = glm::ivec2(0);
}

void WorldTarget::Begin(glm::ivec2 size) {
  if (size != size_) {
    Release();
    glGenTextures(1, &colour_);
    AllocateTargetTexture(colour_, size);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      throw std::runtime_error("the world's offscreen framebuffer cannot be made on this GL driver");
    }
    // Recorded only once the framebuffer is complete: after a failure size_ stays zero, so the
    // next Begin with a real size tries again.
    size_ = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void WorldTarget::End(glm::ivec2 windowSize) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!quad_) {
    present_.Build("world present", gles_, kPresentVertex, kPresentFragment);
    quad_ = std::make_unique<CornerQuad>();
  }
  glViewport(0, 0, windowSize.x, windowSize.y);
  // The quad must replace each window pixel whatever state the world pass left. These three stay
  // disabled on return.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  present_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glUniform1i(present_.Uniform("uWorld"), 0);
  glBindVertexArray(quad_->vao());
  glDrawArrays(GL_TRIANGLES, 0, CornerQuad::kVertices);
  glBindVertexArray(0);
}
