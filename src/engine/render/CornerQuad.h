// CornerQuad: a vertex array of two triangles spanning -1..1 in x and y (attribute 0, six
// vertices), for passes that draw a square per instance or over a whole target.
// NOTE: include only from src/engine/render/*.cpp: it pulls in the GL headers.
#pragma once

#include <epoxy/gl.h>

class CornerQuad {
 public:
  CornerQuad() {
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
  }
  ~CornerQuad() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
  }
  CornerQuad(const CornerQuad&) = delete;
  CornerQuad& operator=(const CornerQuad&) = delete;

  static constexpr GLsizei kVertices = 6;
  GLuint vao() const { return vao_; }

 private:
  GLuint vao_ = 0, vbo_ = 0;
};
