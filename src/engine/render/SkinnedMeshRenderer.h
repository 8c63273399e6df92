// SkinnedMeshRenderer: draws the frame's skinned meshes (characters, workers), each once with its
// joint matrices, lit and fogged like the other parts. GPU skinning: the vertex shader blends
// up to four joints per vertex. Needs a current GL context for its whole life.
// NOTE: include only from src/engine/render/*.cpp: it pulls in the GL headers.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/MeshBuffers.h"

struct ModelMesh;
struct SkinnedInstance;

class SkinnedMeshRenderer {
 public:
  // Joints a skin may have: the uniform array of the vertex shader.
  static constexpr int kMaxJoints = 32;

  explicit SkinnedMeshRenderer(bool gles);
  ~SkinnedMeshRenderer();
  SkinnedMeshRenderer(const SkinnedMeshRenderer&) = delete;
  SkinnedMeshRenderer& operator=(const SkinnedMeshRenderer&) = delete;

  // Draws each instance; `setLighting` sets the shared light and fog uniforms on the program.
  // Returns the number of draw calls.
  int Draw(const std::vector<SkinnedInstance>& instances, const std::function<void(const GlProgram&)>& setLighting);

 private:
  GlProgram program_;
  std::map<const ModelMesh*, GpuMesh> meshes_;
};
