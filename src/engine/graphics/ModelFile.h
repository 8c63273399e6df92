// ModelFile: one glTF 2.0 model file (content/models/*.glb) as the engine uses it: meshes with
// their vertex colours (the material's base colour multiplied in), the node hierarchy, skins and
// animation clips. Read from bytes through tinygltf, which stays inside ModelFile.cpp.
//
// Coordinates are taken as they are: glTF's right-handed numbers read in the world's left-handed
// frame, so a model shows mirrored in X against Blender's view of it, and the counter-clockwise
// faces of glTF are the clockwise front faces the renderer culls by. The model scripts put a
// character's right side at +X, where the world's characters carry their tools.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// A file that cannot be used; the message says what was wrong (without the file's name).
class ModelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ModelVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec4 color{1.0f};
  glm::vec4 joints{0.0f};   // skin joint numbers (as floats: exact up to 2^24)
  glm::vec4 weights{0.0f};  // 0 everywhere for a mesh without a skin
};

// Every triangle primitive of one glTF mesh, merged.
struct ModelMesh {
  std::string name;
  std::vector<ModelVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  bool skinned = false;           // every vertex has joints and weights
  glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
};

struct ModelNode {
  std::string name;
  int parent = -1;
  std::vector<int> children;
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  int mesh = -1;
  int skin = -1;
};

struct ModelSkin {
  std::string name;
  std::vector<int> joints;              // node numbers
  std::vector<glm::mat4> inverseBind;   // one per joint
};

enum class ChannelPath { Translation, Rotation, Scale };

// One animated property of one node; linear interpolation (step keys are sampled as linear
// between equal values, which the exporter writes for held poses).
struct ModelChannel {
  int node = -1;
  ChannelPath path = ChannelPath::Translation;
  bool step = false;
  std::vector<float> times;       // ascending
  std::vector<glm::vec4> values;  // xyz for translation / scale, xyzw for a rotation
};

struct ModelClip {
  std::string name;
  float duration = 0.0f;
  std::vector<ModelChannel> channels;
};

class ModelFile {
 public:
  std::vector<ModelMesh> meshes;
  std::vector<ModelNode> nodes;
  std::vector<int> roots;  // the scene's root nodes
  std::vector<ModelSkin> skins;
  std::vector<ModelClip> clips;

  // By name; -1 when there is none.
  int FindNode(std::string_view name) const;
  const ModelClip* FindClip(std::string_view name) const;

  // A node's rest placement in its parent's frame.
  glm::mat4 LocalMatrix(int node) const;
  // `node`'s rest placement in the frame of its ancestor `base` (-1: the file's root frame).
  glm::mat4 MatrixBelow(int node, int base) const;
};

// Reads a glTF binary (.glb) or glTF JSON file with its buffers embedded. Any bytes end in a
// model or a ModelFileError; a file that names outside files is refused rather than followed.
ModelFile ReadModelFile(std::span<const uint8_t> bytes);

// Limits that keep a hostile file from costing unbounded memory or time.
inline constexpr size_t kMaxModelFileBytes = 16u << 20;
inline constexpr size_t kMaxModelVertices = 1u << 20;
inline constexpr int kMaxNodeDepth = 64;
inline constexpr size_t kMaxSkinJoints = 32;  // the skinned vertex shader's joint array
