// UiRenderer: the atlas texture, the UI shader and the batched draws.
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiMesh.h"

namespace {

// The attribute locations must match the pointers set in the constructor. Positions are pixels
// from the bottom left, as GL counts them, so mapping 0 .. uScreen to -1 .. 1 needs no flip: on a
// 1280 wide screen, x = 960 becomes 0.5.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aParams;   // glyph, grey
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vParams = aParams;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Glyphs take only the texture's alpha, as coverage that scales all four channels of the colour,
// which keeps it premultiplied. The lower bound on w keeps smoothstep's two edges apart where
// alpha is flat, since equal edges are undefined. Grey is a weighted sum of premultiplied
// channels, so it carries the alpha already and c.a stays as it is.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vParams;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 t = texture(uAtlas, vUv);
  vec4 c;
  if (vParams.x > 0.5) {
    // The glyph's distance field: 0.5 on the outline, smoothed over about a pixel on screen.
    float w = clamp(fwidth(t.a) * 0.75, 0.002, 0.25);
    c = vColor * smoothstep(0.5 - w, 0.5 + w, t.a);
  } else {
    c = t * vColor;
  }
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(mix(c.rgb, vec3(grey), vParams.y), c.a);
}
)";

}  // namespace

struct UiRenderer::Impl {
  GlProgram program;
  GLuint texture = 0, vao = 0, vbo = 0;
  // Draws issued by the last Draw; batches skipped as empty or fully clipped are not counted.
  int drawCalls = 0;
};

UiRenderer::UiRenderer(bool gles, const UiAtlas& atlas) : impl_(std::make_unique<Impl>()) {
  Impl& r = *impl_;
  r.program.Build("ui", gles, kVertex, kFragment);
  glGenTextures(1, &r.texture);
  glBindTexture(GL_TEXTURE_2D, r.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The atlas brings its mip levels, averaged where it was made, rather than glGenerateMipmap,
  // which a software driver (llvmpipe) runs as a chain of draws with shaders of its own.
  // It is only as tall as its pictures: the upload at start-up copies no clear rows.
  for (int mip = 0; mip < UiAtlas::kMipLevels; ++mip)
    glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, atlas.width() >> mip, atlas.height() >> mip, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, atlas.MipLevel(mip).data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);  // half the texel reads of trilinear
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The mip chain stops before 1x1 unless kMipLevels covers it all; without this limit GL would
  // treat the texture as incomplete under a mipmapped filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, UiAtlas::kMipLevels - 1);

  glGenVertexArrays(1, &r.vao);
  glGenBuffers(1, &r.vbo);
  glBindVertexArray(r.vao);
  // Each glVertexAttribPointer below records the buffer bound here in the vertex array, so this
  // bind must come first.
  glBindBuffer(GL_ARRAY_BUFFER, r.vbo);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalized: bytes 0 .. 255 reach the shader as 0 .. 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  // Reads two floats from `glyph` on, so `grey` must stay directly behind it in UiVertex.
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, glyph)));
  glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
  glDeleteTextures(1, &impl_->texture);
  glDeleteBuffers(1, &impl_->vbo);
  glDeleteVertexArrays(1, &impl_->vao);
}

int UiRenderer::drawCalls() const { return impl_->drawCalls; }

void UiRenderer::Draw(const UiMesh& mesh, int width, int height) {
  Impl& r = *impl_;
  // Reset before the early return, so an empty mesh reports 0 draws.
  r.drawCalls = 0;
  if (mesh.vertices().empty()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colours arrive already multiplied by alpha, so the source is added unscaled: half-transparent
  // white (0.5, 0.5, 0.5, 0.5) over black gives 0.5, where GL_SRC_ALPHA would give 0.25.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  r.program.Use();
  glUniform2f(r.program.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(r.program.Uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, r.texture);
  glBindVertexArray(r.vao);
  glBindBuffer(GL_ARRAY_BUFFER, r.vbo);
  // Replaces the whole store, so the driver can hand out fresh memory instead of waiting for draws
  // still reading the old vertices.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(UiVertex)),
               mesh.vertices().data(), GL_STREAM_DRAW);
  for (const UiBatch& b : mesh.batches()) {
    if (b.count == 0) continue;
    if (b.clip) {
      // Nothing could show, and glScissor rejects a negative size with an error, leaving the
      // previous batch's rectangle in force.
      if (b.clip->width <= 0 || b.clip->height <= 0) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(b.clip->x, b.clip->y, b.clip->width, b.clip->height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++r.drawCalls;
  }
  // The scissor also limits glClear, so a last clipped batch would otherwise confine the next
  // clear to its rectangle.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}
