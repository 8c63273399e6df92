// ModelLibrary: the model files (content/models/*.glb) loaded once each, by content path, and
// the check of a model reference in content. Reach it as `engine.System<ModelLibrary>()`; it
// reads from the Content system's folder.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/Engine.h"
#include "engine/graphics/ModelFile.h"

struct MeshRef;

// One mesh a reference draws, placed in the referenced node's frame (skinned meshes are placed
// by their joints instead, as glTF has it).
struct MeshPiece {
  const ModelFile* file = nullptr;
  const ModelMesh* mesh = nullptr;
  glm::mat4 local{1.0f};
  int skin = -1;  // the skin that poses it, or -1
  // A sphere round the mesh's bounding box as `local` places it (the culling's bounds).
  glm::vec3 boundsCentre{0.0f};
  float boundsRadius = 0.0f;
};

class ModelLibrary : public EngineSystem {
 public:
  explicit ModelLibrary(Engine& engine) : engine_(engine) {}

  // The file, read on first use from the content folder `root` (by default the Content
  // system's); a missing or unreadable one throws a ContentError naming the file and what was
  // wrong (and is tried again on the next call).
  const ModelFile& Load(const std::string& relativePath);
  const ModelFile& Load(const std::string& relativePath, const std::filesystem::path& root);

  // What is wrong with a reference into the folder `root` (no such file, an unreadable one, no
  // node of that name), or nothing.
  std::optional<std::string> Problem(const MeshRef& ref, const std::filesystem::path& root);

  // The meshes of the referenced node's subtree (or of the whole file), computed once; throws
  // like Load, and for a node that does not exist.
  const std::vector<MeshPiece>& Pieces(const MeshRef& ref);

 private:
  // Pieces are asked for by every mesh part of every drawn frame: found by file and node
  // without copying either.
  using PieceName = std::pair<std::string_view, std::string_view>;
  struct PieceNameHash {
    using is_transparent = void;
    size_t operator()(PieceName name) const;
  };
  struct PieceNameEqual {
    using is_transparent = void;
    bool operator()(PieceName a, PieceName b) const { return a == b; }
  };

  Engine& engine_;
  std::map<std::filesystem::path, std::unique_ptr<ModelFile>> files_;  // by full path
  // By file and node, of the Content system's folder.
  std::unordered_map<std::pair<std::string, std::string>, std::vector<MeshPiece>, PieceNameHash, PieceNameEqual> pieces_;
};
