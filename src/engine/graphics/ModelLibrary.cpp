// ModelLibrary: reading model files from the content folder.
#include "engine/graphics/ModelLibrary.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/content/Content.h"
#include "engine/content/ContentFiles.h"
#include "engine/graphics/Model.h"

// Reads model files on first use, keeps them, and works out which meshes a MeshRef draws and
// where. Both Load and Pieces answer from a cache first; Pieces gets its file through Load, walks
// the chosen nodes and stores the resulting list. The pieces point into the cached ModelFile, so
// that file must stay in place as long as they are used. Problem runs the same lookups but returns
// a message where the others throw ContentError.
const ModelFile& ModelLibrary::Load(const std::string& relativePath) {
  return Load(relativePath, engine_.System<Content>().root());
}

const ModelFile& ModelLibrary::Load(const std::string& relativePath, const std::filesystem::path& root) {
  auto normal = NormalContentPath(relativePath);
  if (!normal) throw ContentError(relativePath, "", "not a path inside the content folder");
  const std::filesystem::path path = root / *normal;
  // The key includes the root, so the same relative path under two roots is two entries. A file
  // that fails to load is not stored and is read again on the next call.
  auto it = files_.find(path);
  if (it != files_.end()) return *it->second;

  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw ContentError(*normal, "", "no such model file in the content folder");
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes;
  const auto size = std::filesystem::file_size(path, ec);
  // Tested before the bytes are read, so an oversized file is never pulled into memory.
  if (ec || size > kMaxModelFileBytes) throw ContentError(*normal, "", "a model file of more than 16 MB");
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A stream that could not be opened yields no bytes and is in a failed state without having
  // reached the end.
  if (!in && !in.eof()) throw ContentError(*normal, "", "the model file cannot be read");
  try {
    auto file = std::make_unique<ModelFile>(ReadModelFile(bytes));
    // The map holds a pointer to the model, so the returned reference stays good when more files
    // are added.
    return *files_.emplace(path, std::move(file)).first->second;
  } catch (const ModelFileError& e) {
    throw ContentError(*normal, "", e.what());
  }
}

std::optional<std::string> ModelLibrary::Problem(const MeshRef& ref, const std::filesystem::path& root) {
  if (ref.file.empty()) return "a mesh part names no model file";
  try {
    const ModelFile& file = Load(ref.file, root);
    if (!ref.node.empty() && file.FindNode(ref.node) < 0) return ref.file + ": no node named \"" + ref.node + "\"";
    // Without a node name the roots are drawn, so a file without any would show nothing.
    if (ref.node.empty() && file.roots.empty()) return ref.file + ": the file has no nodes to draw";
  } catch (const ContentError& e) {
    return e.what();
  }
  return std::nullopt;
}

size_t ModelLibrary::PieceNameHash::operator()(PieceName name) const {
  const std::hash<std::string_view> hash;
  // The factor makes the order count, so a file and node with their names swapped do not simply
  // share a hash.
  return hash(name.first) * 31u + hash(name.second);
}

const std::vector<MeshPiece>& ModelLibrary::Pieces(const MeshRef& ref) {
  if (auto it = pieces_.find(PieceName(ref.file, ref.node)); it != pieces_.end()) return it->second;
  const ModelFile& file = Load(ref.file);
  std::vector<int> starts;
  int base = -1;
  if (ref.node.empty()) {
    starts = file.roots;
  } else {
    base = file.FindNode(ref.node);
    if (base < 0) throw ContentError(ref.file, "", "no node named \"" + ref.node + "\"");
    starts = {base};
  }
  std::vector<MeshPiece> out;
  // Filled in reverse so that the first root is popped first; children are pushed the same way
  // below, which gives pieces in file order, parents before children.
  std::vector<int> stack(starts.rbegin(), starts.rend());
  while (!stack.empty()) {
    int at = stack.back();
    stack.pop_back();
    const ModelNode& n = file.nodes[static_cast<size_t>(at)];
    if (n.mesh >= 0) {
      const ModelMesh& mesh = file.meshes[static_cast<size_t>(n.mesh)];
      const bool skinned = n.skin >= 0 && mesh.skinned;
      glm::mat4 local = at == base ? glm::mat4(1.0f) : file.MatrixBelow(at, base);
      if (!mesh.indices.empty()) {
        // A skinned mesh is placed by its joints, not by its node, so its matrix is the identity
        // and the skin number goes along instead.
        MeshPiece& piece = out.emplace_back(MeshPiece{&file, &mesh, skinned ? glm::mat4(1.0f) : local, skinned ? n.skin : -1});
        // A sphere has one radius, so the longest axis is used: half extents (1, 1, 1) scaled by
        // (1, 2, 1) give 1.73 * 2 = 3.46.
        const float scale = std::max({glm::length(glm::vec3(piece.local[0])), glm::length(glm::vec3(piece.local[1])),
                                      glm::length(glm::vec3(piece.local[2]))});
        piece.boundsCentre = glm::vec3(piece.local * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f));
        piece.boundsRadius = glm::length((mesh.boundsMax - mesh.boundsMin) * 0.5f) * scale;
      }
    }
    for (auto c = n.children.rbegin(); c != n.children.rend(); ++c) stack.push_back(*c);
  }
  return pieces_.emplace(std::make_pair(ref.file, ref.node), std::move(out)).first->second;
}
