// GroundMap: the extent kept in steps, the bake into a framebuffer's texture.
#include "engine/render/GroundMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/TargetTexture.h"
#include "engine/render/WorldShaders.h"

namespace {

// Keeps a texture of the ground in step with the thaw circles and the extent asked for, redrawing
// as little as it can. Update decides what is stale: the whole map when the extent must grow,
// otherwise the rectangle that the changed circles reach. Bake then draws a quad over the map with
// a scissor around those texels; it reads circles_, lo_, hi_ and texels_, so these must be set
// before it is called. Circles are compared by index and exactly, so reordering the list counts as
// a change.
bool SameCircle(const ThawCircle& x, const ThawCircle& y) { return x.centre == y.centre && x.radius == y.radius; }

// Grows `lo` .. `hi` over the ground a circle's thaw can reach: its radius, the soft edge and
// the noise's ragged offset (see kGroundBakeFragment).
void AddReach(const ThawCircle& c, glm::vec2& lo, glm::vec2& hi) {
  const float edge = std::max(0.6f, c.radius * 0.15f);
  // A radius of 10 has an edge of 1.5 and reaches 10 + 1.8 + 0.5 = 12.3. If this were less than
  // the shader's spread, a partial bake would leave old texels around the circle.
  const float reach = c.radius + edge * 1.2f + 0.5f;
  const glm::vec2 centre(c.centre.x, c.centre.z);
  lo = glm::min(lo, centre - reach);
  hi = glm::max(hi, centre + reach);
}

}  // namespace

GroundMap::GroundMap(bool gles) : gles_(gles) {
  glGenTextures(1, &texture_);
  glGenFramebuffers(1, &framebuffer_);
}

GroundMap::~GroundMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

glm::vec4 GroundMap::place() const {
  // Before the first Update both corners are 0; the floor keeps the divisions finite.
  const glm::vec2 size = glm::max(hi_ - lo_, glm::vec2(1e-3f));
  return {lo_.x, lo_.y, 1.0f / size.x, 1.0f / size.y};
}

GlProgram& GroundMap::BakeProgram(int circles) {
  GlProgram& p = programs_[circles];
  if (!p.id()) {
    // The count is compiled into the shader, so each new count costs one build. The array keeps at
    // least one element because GLSL has no arrays of size zero.
    std::string body = "#define CIRCLE_COUNT " + std::to_string(circles) + "\n#define CIRCLE_ARRAY " +
                       std::to_string(std::max(circles, 1)) + "\n" + world_shaders::kGroundBakeFragment;
    p.Build("ground map", gles_, world_shaders::kGroundBakeVertex, body);
  }
  return p;
}

void GroundMap::Update(glm::vec2 lo, glm::vec2 hi, const std::vector<ThawCircle>& circles) {
  const bool covered = baked_ && lo.x >= lo_.x && lo.y >= lo_.y && hi.x <= hi_.x && hi.y <= hi_.y;
  if (!covered) {
    // Grown outward to whole steps, and never shrunk: what left the view may come back.
    if (baked_) {
      lo = glm::min(lo, lo_);
      hi = glm::max(hi, hi_);
    }
    // An extent of -3 .. 10 becomes -8 .. 16, which is 24 units or 192 texels. The added step
    // covers an empty extent lying exactly on a step.
    lo_ = glm::floor(lo / kExtentStep) * kExtentStep;
    hi_ = glm::max(glm::ceil(hi / kExtentStep) * kExtentStep, lo_ + kExtentStep);
    const glm::vec2 wanted = glm::ceil((hi_ - lo_) * kTexelsPerUnit);
    // Beyond 128 units a side (1024 / 8) the texels grow coarser instead of more numerous.
    const glm::ivec2 texels{std::clamp(static_cast<int>(wanted.x), 16, kMaxTexels),
                            std::clamp(static_cast<int>(wanted.y), 16, kMaxTexels)};
    if (texels != texels_) {
      texels_ = texels;
      AllocateTargetTexture(texture_, texels_);
    }
    circles_ = circles;
    Bake(lo_, hi_);
    return;
  }
  // Only the ground the changed circles reach (a campfire's circle growing) is baked again.
  glm::vec2 dirtyLo(1e30f), dirtyHi(-1e30f);
  // Runs over the longer list, so added and removed circles count as changed. Old and new reach
  // are both included, which also clears the ground a shrunken or moved circle has left.
  for (size_t i = 0; i < std::max(circles.size(), circles_.size()); ++i) {
    const bool inNew = i < circles.size(), inOld = i < circles_.size();
    if (inNew && inOld && SameCircle(circles[i], circles_[i])) continue;
    if (inNew) AddReach(circles[i], dirtyLo, dirtyHi);
    if (inOld) AddReach(circles_[i], dirtyLo, dirtyHi);
  }
  // With nothing changed the bounds are still inverted.
  if (dirtyLo.x > dirtyHi.x) return;
  circles_ = circles;
  Bake(glm::max(dirtyLo, lo_), glm::min(dirtyHi, hi_));
}

void GroundMap::Bake(glm::vec2 lo, glm::vec2 hi) {
  if (lo.x >= hi.x || lo.y >= hi.y) return;
  GLint framebuffer = 0, viewport[4] = {0, 0, 0, 0};
  // The framebuffer binding and viewport are put back at the end; depth test, blending and culling
  // stay off after a bake, so a later pass must set those it needs.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // The texels whose centres lie in lo .. hi, and a texel more for the filtering's sake.
  const glm::vec2 perUnit = glm::vec2(texels_) / (hi_ - lo_);
  const glm::ivec2 first = glm::max(glm::ivec2(glm::floor((lo - lo_) * perUnit)) - 1, glm::ivec2(0));
  const glm::ivec2 last = glm::min(glm::ivec2(glm::ceil((hi - lo_) * perUnit)) + 1, texels_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  // Viewport and uBounds span the whole map even for a partial bake, so a texel gets the same
  // world position either way; the scissor alone limits what is written.
  glViewport(0, 0, texels_.x, texels_.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  glScissor(first.x, first.y, last.x - first.x, last.y - first.y);
  const int count = static_cast<int>(circles_.size());
  GlProgram& program = BakeProgram(count);
  program.Use();
  glUniform4f(program.Uniform("uBounds"), lo_.x, lo_.y, hi_.x, hi_.y);
  std::vector<float> packed;
  for (const ThawCircle& c : circles_) packed.insert(packed.end(), {c.centre.x, c.centre.y, c.centre.z, c.radius});
  if (count > 0) glUniform4fv(program.Uniform("uCircles"), count, packed.data());
  glBindVertexArray(quad_.vao());
  glDrawArrays(GL_TRIANGLES, 0, CornerQuad::kVertices);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  baked_ = true;
  ++bakes_;
}
