// MeshBuffers: a mesh's vertex array on the GPU, for primitives and model-file meshes alike.
// Attribute locations: 0 position, 1 normal, 2..10 the PartInstance fields (instanced meshes),
// 11 vertex colour, 12 joints, 13 weights (skinned meshes).
// NOTE: include only from src/engine/render/*.cpp: it pulls in the GL headers.
#pragma once

#include <epoxy/gl.h>

struct ModelMesh;

struct GpuMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLsizei count = 0;                   // indices
  GLenum indexType = GL_UNSIGNED_SHORT;
};

// A model file's mesh: instanced (the PartInstance attributes enabled, to be pointed at an
// instance buffer by the caller) or skinned (joints and weights; placed by uniforms).
GpuMesh UploadModelMesh(const ModelMesh& mesh, bool skinned);
void DeleteMesh(GpuMesh& mesh);

// The vertex colour of meshes without one (the primitives): white, so the instance colour shows.
inline void ResetVertexColor() { glVertexAttrib4f(11, 1.0f, 1.0f, 1.0f, 1.0f); }
