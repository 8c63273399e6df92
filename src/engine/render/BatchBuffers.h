// BatchBuffers: a MeshBatch's vertices and indices on the GPU, drawn in one call. Attribute
// locations as the lit shaders read them: 0 world position, 1 world normal, 2 colour, 3 unlit.
// NOTE: include only from src/engine/render/*.cpp: it pulls in the GL headers.
#pragma once

#include <cstddef>

#include <epoxy/gl.h>

#include "engine/render/MeshBatch.h"

class BatchBuffers {
 public:
  BatchBuffers() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    auto attribute = [](GLuint loc, GLint size, size_t offset) {
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(BatchVertex, position));
    attribute(1, 3, offsetof(BatchVertex, normal));
    attribute(2, 4, offsetof(BatchVertex, color));
    attribute(3, 1, offsetof(BatchVertex, unlit));
    glBindVertexArray(0);
  }
  ~BatchBuffers() {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
  }
  BatchBuffers(const BatchBuffers&) = delete;
  BatchBuffers& operator=(const BatchBuffers&) = delete;

  // Replaces the buffers' vertices with the batch's; the indices with the triangles that may face
  // the camera. Before the frame's first draw: a buffer written between draws that read it makes
  // llvmpipe (and a phone's tiling GPU) finish the frame drawn so far first.
  void UploadVertices(const MeshBatch& batch) {
    Upload(GL_ARRAY_BUFFER, batch.vertices().size() * sizeof(BatchVertex), batch.vertices().data());
  }
  void UploadIndices(const MeshBatch& batch) {
    count_ = static_cast<GLsizei>(batch.facingIndices().size());
    Upload(GL_ELEMENT_ARRAY_BUFFER, batch.facingIndices().size() * sizeof(uint32_t), batch.facingIndices().data());
  }

  // Returns the number of draw calls made (0 for an empty batch).
  int Draw() const {
    if (count_ == 0) return 0;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return 1;
  }

 private:
  void Upload(GLenum target, size_t bytes, const void* data) {
    if (bytes == 0) return;
    glBindVertexArray(vao_);  // holds the index buffer's binding
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
  }

  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei count_ = 0;
};
