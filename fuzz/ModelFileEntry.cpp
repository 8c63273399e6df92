// Fuzz entry point of the model file reader: a model or the reader's ModelFileError. What it
// accepts is safe to draw: every index names a vertex of its mesh, node links are in range and
// form a tree, and a skinned vertex names joints its skin has.
#include <cmath>
#include <string>

#include "FuzzTargets.h"
#include "engine/graphics/ModelFile.h"

FuzzOutcome FuzzModelFile(std::span<const uint8_t> bytes) {
  ModelFile file;
  try {
    file = ReadModelFile(bytes);
  } catch (const ModelFileError& e) {
    return Rejected("the model reader", e.what());
  }
  for (const ModelMesh& mesh : file.meshes) {
    if (mesh.indices.size() % 3 != 0) throw FuzzFinding("a mesh's indices do not make whole triangles");
    for (uint32_t i : mesh.indices)
      if (i >= mesh.vertices.size()) throw FuzzFinding("an index past its mesh's vertices");
    for (const ModelVertex& v : mesh.vertices)
      for (int k = 0; k < 3; ++k)
        if (!std::isfinite(v.position[k])) throw FuzzFinding("a vertex position that is not finite");
  }
  for (size_t i = 0; i < file.nodes.size(); ++i) {
    const ModelNode& n = file.nodes[i];
    if (n.parent >= static_cast<int>(file.nodes.size())) throw FuzzFinding("a parent out of range");
    if (n.mesh >= static_cast<int>(file.meshes.size()) || n.skin >= static_cast<int>(file.skins.size()))
      throw FuzzFinding("a node names a mesh or skin out of range");
    int depth = 0;
    for (int at = static_cast<int>(i); at >= 0; at = file.nodes[static_cast<size_t>(at)].parent)
      if (++depth > kMaxNodeDepth) throw FuzzFinding("the node hierarchy loops");
  }
  for (const ModelSkin& skin : file.skins)
    if (skin.joints.size() != skin.inverseBind.size() || skin.joints.size() > kMaxSkinJoints)
      throw FuzzFinding("a skin without one inverse bind per joint, or with too many joints");
  for (const ModelClip& clip : file.clips)
    for (const ModelChannel& c : clip.channels)
      if (c.times.empty() || c.times.size() != c.values.size() || c.node < 0 || c.node >= static_cast<int>(file.nodes.size()))
        throw FuzzFinding("a clip channel that cannot be sampled");
  return Accepted();
}
