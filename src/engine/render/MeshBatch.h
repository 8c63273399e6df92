// MeshBatch: the placed instances of many meshes merged into one list of world-space vertices
// and indices, so that a pass draws them all in one call. On llvmpipe the frame's cost follows
// its vertices, not its draws: what pays is that the placed triangles can be sorted out on the
// CPU before the vertex stage (FaceCamera drops those turned away, about half), and that the
// vertex shader no longer transforms each vertex by its instance.
// The placing is done here on the CPU, once: a run of instances that is the same as last frame's
// keeps its vertices, and an unchanged batch is not uploaded again. Pure arithmetic, no GL.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/WorldScene.h"

// A mesh in its own space, as a batch places it.
struct BatchMesh {
  struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};  // the mesh's vertex colour; white for primitives
  };
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
};

// A placed vertex as the lit shaders read it (11 floats).
struct BatchVertex {
  glm::vec3 position{0.0f};  // world space
  glm::vec3 normal{0.0f};    // world space, unit length
  glm::vec4 color{1.0f};     // the instance's tint times the mesh's vertex colour
  float unlit = 0.0f;        // 1: drawn in its own colour, without light, grade or fog
};

class MeshBatch {
 public:
  // Starts this frame's list, emptied.
  void Begin();
  // Appends `instances` of `mesh`, known across frames by `key`: a mesh that comes again in one
  // frame (the transparent parts, drawn in distance order) is told apart by how often it came
  // before. `mesh` must stay alive and unchanged while the batch refers to it.
  void Add(const MeshKey& key, const BatchMesh& mesh, std::span<const PartInstance> instances);
  // Ends the list. True when the merged vertices or indices differ from the last frame's (to be
  // uploaded again).
  bool End();

  // Picks the triangles that may face the camera: `eye` is its position (w 1), or for an
  // orthographic camera the direction toward it (w 0). Those that surely turn their back on it
  // are left out, so that the vertex stage skips the vertices only they use (the meshes are
  // faceted: a vertex rarely serves more than one side). GL's culling still decides the rest.
  // True when the picked indices changed (to be uploaded again).
  bool FaceCamera(glm::vec4 eye);

  const std::vector<BatchVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }  // every triangle
  const std::vector<uint32_t>& facingIndices() const { return facing_; }  // of FaceCamera
  size_t instances() const { return instanceCount_; }
  // Runs placed afresh by the last Begin .. End (the others kept last frame's vertices).
  int runsPlaced() const { return runsPlaced_; }

  // The vertices of `mesh` placed by `instance`.
  static void Place(const BatchMesh& mesh, const PartInstance& instance, std::vector<BatchVertex>& out);

 private:
  struct Run {
    const BatchMesh* mesh = nullptr;
    std::vector<PartInstance> instances;
    std::vector<BatchVertex> vertices;
    uint64_t frame = 0;  // the last frame that used it
  };
  using RunKey = std::pair<MeshKey, int>;  // the mesh, and how often it came before in the frame

  std::map<RunKey, Run> runs_;
  std::vector<RunKey> order_, lastOrder_;
  std::map<MeshKey, int> seen_;  // this frame's count per mesh
  std::vector<BatchVertex> vertices_;
  std::vector<uint32_t> indices_, facing_;
  bool facingStale_ = true;
  glm::vec4 facingEye_{0.0f};
  size_t instanceCount_ = 0;
  uint64_t frame_ = 0;
  int runsPlaced_ = 0;
};
