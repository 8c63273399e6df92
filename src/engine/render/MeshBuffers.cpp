// MeshBuffers: uploading model-file meshes.
#include "engine/render/MeshBuffers.h"

#include <cstddef>
#include <vector>

#include "engine/graphics/ModelFile.h"

// Copies a mesh's vertices and indices into new GL buffers, records their layout in a vertex
// array, and deletes all three objects again. The caller owns the returned names and hands them to
// DeleteMesh; both calls need the GL context to be current.
GpuMesh UploadModelMesh(const ModelMesh& mesh, bool skinned) {
  GpuMesh m;
  m.count = static_cast<GLsizei>(mesh.indices.size());
  m.indexType = GL_UNSIGNED_INT;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  // The vertex array records the index buffer binding, so it must be bound before this line.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ModelVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(ModelVertex);
  auto attribute = [&](GLuint loc, GLint size, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attribute(0, 3, offsetof(ModelVertex, position));
  attribute(1, 3, offsetof(ModelVertex, normal));
  attribute(11, 4, offsetof(ModelVertex, color));
  if (skinned) {
    attribute(12, 4, offsetof(ModelVertex, joints));
    attribute(13, 4, offsetof(ModelVertex, weights));
  } else {
    for (GLuint loc = 2; loc <= 10; ++loc) {
      glEnableVertexAttribArray(loc);
      // Divisor 1 advances these attributes once per instance instead of once per vertex.
      glVertexAttribDivisor(loc, 1);
    }
  }
  glBindVertexArray(0);
  return m;
}

void DeleteMesh(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  // With the names back at 0, which GL ignores when deleting, a second call does nothing.
  m = GpuMesh{};
}
