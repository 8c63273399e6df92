// SkinnedMeshRenderer: one draw per skinned mesh instance, joints as a uniform array.
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/graphics/ModelFile.h"
#include "engine/render/MeshShaders.h"
#include "engine/render/WorldScene.h"
#include "engine/render/WorldShaders.h"

SkinnedMeshRenderer::SkinnedMeshRenderer(bool gles) {
  using world_shaders::LitSource;
  // The array size in the vertex shader comes from the same constant that Draw checks against,
  // here "#define JOINT_COUNT 32", so the two cannot drift apart.
  const std::string joints = "#define JOINT_COUNT " + std::to_string(kMaxJoints) + "\n";
  program_.Build("skinned", gles, LitSource(joints, WorldScene::kMaxLights, mesh_shaders::kSkinnedVertex),
                 LitSource("", WorldScene::kMaxLights, world_shaders::kPartFragment));
}

SkinnedMeshRenderer::~SkinnedMeshRenderer() {
  for (auto& [mesh, gpu] : meshes_) DeleteMesh(gpu);
}

// Meshes are uploaded on first sight and cached by address until destruction, so a ModelMesh must
// keep its address and contents meanwhile.
int SkinnedMeshRenderer::Draw(const std::vector<SkinnedInstance>& instances,
                              const std::function<void(const GlProgram&)>& setLighting) {
  if (instances.empty()) return 0;
  // Once is enough: uniforms stay with the program across the draws below.
  setLighting(program_);
  int calls = 0;
  for (const SkinnedInstance& s : instances) {
    // An empty list would make front() undefined, and more than 32 would overrun the uniform
    // array.
    if (s.joints.empty() || s.joints.size() > static_cast<size_t>(kMaxJoints)) continue;  // checked at load
    auto it = meshes_.find(s.mesh);
    if (it == meshes_.end()) it = meshes_.emplace(s.mesh, UploadModelMesh(*s.mesh, true)).first;
    const glm::mat4& world = s.part.world;
    const glm::mat3 normal(s.part.normal0, s.part.normal1, s.part.normal2);
    glUniformMatrix4fv(program_.Uniform("uWorld"), 1, GL_FALSE, glm::value_ptr(world));
    glUniformMatrix3fv(program_.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(program_.Uniform("uColor"), 1, glm::value_ptr(s.part.color));
    glUniform1f(program_.Uniform("uUnlit"), s.part.unlit);
    // Only this instance's matrices are replaced: 20 joints after 32 leave entries 20 to 31 stale,
    // so vertices must not index past their own skin.
    glUniformMatrix4fv(program_.Uniform("uJoints"), static_cast<GLsizei>(s.joints.size()), GL_FALSE,
                       glm::value_ptr(s.joints.front()));
    glBindVertexArray(it->second.vao);
    glDrawElements(GL_TRIANGLES, it->second.count, it->second.indexType, nullptr);
    ++calls;
  }
  // Unbound so that later index buffer binds cannot alter the last mesh's vertex array.
  glBindVertexArray(0);
  return calls;
}
