// AllocateTargetTexture: (re)allocates `texture` as the colour of a framebuffer that is drawn
// into and then sampled: RGBA8, `size` texels with no contents yet, filtered linearly and
// clamped at its edges. Leaves it bound to GL_TEXTURE_2D.
// NOTE: include only from src/engine/render/*.cpp: it pulls in the GL headers.
#pragma once

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

inline void AllocateTargetTexture(GLuint texture, glm::ivec2 size) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
