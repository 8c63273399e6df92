// ModelFile: the glTF reader. tinygltf parses the JSON and the binary chunk; everything it hands
// over (accessor ranges, node links, joint numbers) is checked here before it is used, because
// tinygltf trusts most of what the file says.
#include "engine/graphics/ModelFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>  // tinygltf's writer needs it even without a file system
#include <functional>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

// No images (the models are coloured per vertex), no file system (a model is one file's bytes).
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

namespace {

// Turns the bytes of one glTF file into a ModelFile, or throws ModelFileError by way of Fail.
// ReadModelFile lets tinygltf parse, then converts meshes, nodes, skins and clips in turn;
// ReadMesh and ReadClip fetch their numbers through ReadAccessor, while ReadSkin copies its
// matrices itself. Parent links need the whole node list, and joint numbers are held against their
// skins only once meshes, nodes and skins are in. The results refer to one another by index, so
// each vector must keep the order of its glTF array.
[[noreturn]] void Fail(const std::string& message) { throw ModelFileError(message); }

// Index 3 with the name Pine gives: mesh 3 "Pine". Without a name it gives just: mesh 3.
std::string Named(const char* kind, size_t index, const std::string& name) {
  std::string out = std::string(kind) + " " + std::to_string(index);
  if (!name.empty()) out += " \"" + name + "\"";
  return out;
}

// An accessor's elements as vec4s (missing components 0), normalised integers scaled to 0..1.
std::vector<glm::vec4> ReadAccessor(const tinygltf::Model& m, int index, const std::string& what) {
  // Attribute returns -1 for an attribute the primitive lacks, so a triangle primitive without
  // POSITION ends here.
  if (index < 0 || static_cast<size_t>(index) >= m.accessors.size()) Fail(what + " names no accessor");
  const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
  if (a.sparse.isSparse) Fail(what + ": sparse accessors are not read");
  const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
  const int componentBytes = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
  // A MAT4 has 16 components, more than the vec4 each element is written to, which is why ReadSkin
  // reads its matrices without this function.
  if (components < 1 || components > 4 || componentBytes < 1) Fail(what + ": an element type that is not read");
  // The count is only the file's claim, so it is capped before it sizes an allocation: 3 x
  // 1,048,576 = 3,145,728 elements. The factor of three leaves room for index lists, which hold
  // three entries per triangle.
  if (a.count > kMaxModelVertices * 3) Fail(what + ": more elements than a model may hold");
  std::vector<glm::vec4> out(a.count, glm::vec4(0.0f));
  // Has to come before the count - 1 below, which would wrap round to a huge number for 0. An
  // empty accessor therefore needs no buffer view.
  if (a.count == 0) return out;
  if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m.bufferViews.size())
    Fail(what + ": its accessor names no buffer view");
  const tinygltf::BufferView& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
  if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= m.buffers.size()) Fail(what + ": its view names no buffer");
  const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(view.buffer)].data;
  const size_t elementBytes = static_cast<size_t>(components) * static_cast<size_t>(componentBytes);
  // A byteStride of 0 means the elements are tightly packed; interleaved data gives the distance
  // from one element to the next.
  const size_t stride = view.byteStride ? view.byteStride : elementBytes;
  if (stride < elementBytes) Fail(what + ": a stride shorter than its elements");
  const size_t start = view.byteOffset + a.byteOffset;
  // The order of the tests matters: byteOffset is known to be within the data before it is
  // subtracted from the size, so the unsigned subtraction cannot wrap.
  if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset || a.byteOffset > view.byteLength)
    Fail(what + ": its buffer view lies outside the buffer");
  // The last element need not fill its stride: three 12-byte positions at a stride of 32 need 32 *
  // 2 + 12 = 76 bytes, not 96.
  const size_t needed = stride * (a.count - 1) + elementBytes;
  if (needed > view.byteLength - a.byteOffset) Fail(what + ": its elements run past the end of their buffer view");
  for (size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = data.data() + start + i * stride;
    for (int c = 0; c < components; ++c) {
      const unsigned char* q = p + c * componentBytes;
      float v = 0.0f;
      switch (a.componentType) {
        // The multi-byte cases copy with memcpy because nothing here guarantees that the bytes are
        // aligned for the type.
        case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, q, 4); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = *q / (a.normalized ? 255.0f : 1.0f); break;
        case TINYGLTF_COMPONENT_TYPE_BYTE:
          v = static_cast<float>(static_cast<int8_t>(*q));
          // Signed integers have one more negative value than positive: -128 / 127 is about
          // -1.008, so it is clamped to -1. The 16-bit case below does the same.
          if (a.normalized) v = std::max(v / 127.0f, -1.0f);
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t s;
          std::memcpy(&s, q, 2);
          v = s / (a.normalized ? 65535.0f : 1.0f);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
          int16_t s;
          std::memcpy(&s, q, 2);
          v = static_cast<float>(s);
          if (a.normalized) v = std::max(v / 32767.0f, -1.0f);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
          uint32_t s;
          std::memcpy(&s, q, 4);
          v = static_cast<float>(s);
          break;
        }
        default: Fail(what + ": a component type that is not read");
      }
      // Callers rely on this: positions, weights and key times are used later without another test
      // for NaN or infinity.
      if (!std::isfinite(v)) Fail(what + ": a value that is not a finite number");
      out[i][c] = v;
    }
  }
  return out;
}

int Attribute(const tinygltf::Primitive& p, const char* name) {
  auto it = p.attributes.find(name);
  return it == p.attributes.end() ? -1 : it->second;
}

// White is the fallback for a missing material or an unusable factor, since multiplying by 1
// leaves the vertex colours as they are.
glm::vec4 BaseColor(const tinygltf::Model& m, int material) {
  if (material < 0 || static_cast<size_t>(material) >= m.materials.size()) return glm::vec4(1.0f);
  const std::vector<double>& f = m.materials[static_cast<size_t>(material)].pbrMetallicRoughness.baseColorFactor;
  if (f.size() != 4) return glm::vec4(1.0f);
  glm::vec4 c(static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]), static_cast<float>(f[3]));
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(c[i])) return glm::vec4(1.0f);
  return glm::clamp(c, 0.0f, 1.0f);
}

// Merges the triangle primitives into one vertex list and one index list. vertexTotal is carried
// from mesh to mesh by ReadModelFile, so the vertex limit holds for the whole file and not for
// each mesh.
ModelMesh ReadMesh(const tinygltf::Model& m, size_t index, size_t& vertexTotal) {
  const tinygltf::Mesh& source = m.meshes[index];
  ModelMesh mesh;
  mesh.name = source.name;
  const std::string what = Named("mesh", index, source.name);
  bool first = true;
  for (size_t pi = 0; pi < source.primitives.size(); ++pi) {
    const tinygltf::Primitive& p = source.primitives[pi];
    const std::string part = what + " primitive " + std::to_string(pi);
    // A mode of -1 is taken as unset, and glTF's default mode is triangles.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) continue;  // points and lines are not drawn
    std::vector<glm::vec4> positions = ReadAccessor(m, Attribute(p, "POSITION"), part + " POSITION");
    if (positions.empty()) continue;
    vertexTotal += positions.size();
    if (vertexTotal > kMaxModelVertices) Fail(what + ": more vertices than a model may hold");
    // Gives an empty list for an absent attribute. A present one must match positions, which is
    // not empty here, so further down an empty list can only mean absent, and the others can be
    // indexed by vertex number.
    auto optional = [&](const char* name) {
      int a = Attribute(p, name);
      if (a < 0) return std::vector<glm::vec4>{};
      std::vector<glm::vec4> v = ReadAccessor(m, a, part + " " + name);
      if (v.size() != positions.size()) Fail(part + ": " + name + " has not one value per vertex");
      return v;
    };
    std::vector<glm::vec4> normals = optional("NORMAL"), colors = optional("COLOR_0");
    std::vector<glm::vec4> joints = optional("JOINTS_0"), weights = optional("WEIGHTS_0");
    // Joints without weights, or weights without joints, count as no skin.
    const bool skinned = !joints.empty() && !weights.empty();
    // The skinned flag belongs to the merged mesh, so its primitives have to agree. Skipped
    // primitives have no say, because first stays true until one has added vertices.
    if (!first && skinned != mesh.skinned) Fail(what + ": some primitives have a skin and some do not");
    mesh.skinned = skinned;
    // ReadAccessor fills missing components with 0, which would make an RGB colour fully
    // transparent; its alpha becomes 1 instead.
    if (colors.size() && m.accessors[static_cast<size_t>(Attribute(p, "COLOR_0"))].type == TINYGLTF_TYPE_VEC3)
      for (glm::vec4& c : colors) c.w = 1.0f;
    const glm::vec4 base = BaseColor(m, p.material);

    // Indices in the file count from the start of their own primitive. If earlier primitives left
    // 24 vertices, index 3 of this one becomes 27. Must be taken before this primitive's vertices
    // are added.
    const uint32_t offset = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t i = 0; i < positions.size(); ++i) {
      ModelVertex v;
      v.position = glm::vec3(positions[i]);
      if (!normals.empty()) {
        glm::vec3 n(normals[i]);
        float length = glm::length(n);
        // A normal of almost no length cannot be normalised without dividing by nearly 0, so it
        // points up instead.
        v.normal = length > 1e-6f ? n / length : glm::vec3(0, 1, 0);
      }
      v.color = (colors.empty() ? glm::vec4(1.0f) : glm::clamp(colors[i], 0.0f, 1.0f)) * base;
      if (skinned) {
        v.joints = joints[i];
        // Negative weights are dropped, then the rest are scaled to a sum of 1: (2, 1, 1, 0)
        // becomes (0.5, 0.25, 0.25, 0). If nothing is left, the vertex follows its first joint
        // alone.
        glm::vec4 w = glm::max(weights[i], glm::vec4(0.0f));
        float sum = w.x + w.y + w.z + w.w;
        v.weights = sum > 1e-6f ? w / sum : glm::vec4(1, 0, 0, 0);
      }
      // Seeds the box with a real vertex; starting from the default 0 would stretch it to the
      // origin for a mesh that lies away from it.
      if (first && i == 0) mesh.boundsMin = mesh.boundsMax = v.position;
      mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
      mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
      mesh.vertices.push_back(v);
    }
    first = false;
    if (p.indices >= 0) {
      const tinygltf::Accessor* a = static_cast<size_t>(p.indices) < m.accessors.size() ? &m.accessors[static_cast<size_t>(p.indices)] : nullptr;
      // ReadAccessor turns everything into floats, so the stored type has to be tested here;
      // afterwards a fractional index would only be cut off. An index accessor that does not exist
      // is left for ReadAccessor to refuse.
      if (a && (a->type != TINYGLTF_TYPE_SCALAR || a->componentType == TINYGLTF_COMPONENT_TYPE_FLOAT))
        Fail(part + ": its indices are not whole numbers");
      std::vector<glm::vec4> indices = ReadAccessor(m, p.indices, part + " indices");
      if (indices.size() % 3 != 0) Fail(part + ": its indices do not make whole triangles");
      for (const glm::vec4& i : indices) {
        // Comparing as floats is exact here: the vertex limit of 2^20 is well under 2^24, up to
        // which a float holds every whole number. Larger indices may round, but still fail the
        // test.
        if (i.x < 0.0f || i.x >= static_cast<float>(positions.size())) Fail(part + ": an index past its vertices");
        mesh.indices.push_back(offset + static_cast<uint32_t>(i.x));
      }
    } else {
      // Without indices, each three vertices in a row form a triangle, so the list is written out
      // as offset, offset + 1 and so on.
      if (positions.size() % 3 != 0) Fail(part + ": its vertices do not make whole triangles");
      for (uint32_t i = 0; i < positions.size(); ++i) mesh.indices.push_back(offset + i);
    }
  }
  return mesh;
}

// An empty list means the file left the property out, and the caller's fallback is the value glTF
// gives it: 0 for a translation, 1 for a scale.
glm::vec3 Vec3Of(const std::vector<double>& v, glm::vec3 fallback, const std::string& what) {
  if (v.empty()) return fallback;
  if (v.size() != 3) Fail(what + " is not three numbers");
  glm::vec3 out(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(out[i])) Fail(what + " is not finite");
  return out;
}

ModelNode ReadNode(const tinygltf::Model& m, size_t index) {
  const tinygltf::Node& n = m.nodes[index];
  const std::string what = Named("node", index, n.name);
  ModelNode node;
  node.name = n.name;
  // A node gives either a matrix or separate translation, rotation and scale. The matrix is taken
  // apart into those three, because clips replace them one at a time and LocalMatrix builds from
  // them.
  if (n.matrix.size() == 16) {
    glm::mat4 mat;
    for (int i = 0; i < 16; ++i) {
      glm::value_ptr(mat)[i] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
      if (!std::isfinite(glm::value_ptr(mat)[i])) Fail(what + ": its matrix is not finite");
    }
    node.translation = glm::vec3(mat[3]);
    // Each of the first three columns is an axis times its scale, so its length is the scale: a
    // column (0, 2, 0) gives 2 and leaves (0, 1, 0) for the rotation.
    node.scale = glm::vec3(glm::length(glm::vec3(mat[0])), glm::length(glm::vec3(mat[1])), glm::length(glm::vec3(mat[2])));
    // The scale has to be divided out before quat_cast, which expects a pure rotation. A column of
    // almost no length is left alone to avoid dividing by 0.
    glm::mat3 r(mat);
    for (int c = 0; c < 3; ++c)
      if (node.scale[c] > 1e-12f) r[c] /= node.scale[c];
    node.rotation = glm::quat_cast(r);
  } else if (!n.matrix.empty()) {
    Fail(what + ": its matrix is not 16 numbers");
  } else {
    node.translation = Vec3Of(n.translation, glm::vec3(0.0f), what + " translation");
    node.scale = Vec3Of(n.scale, glm::vec3(1.0f), what + " scale");
    if (!n.rotation.empty()) {
      if (n.rotation.size() != 4) Fail(what + ": its rotation is not four numbers");
      // glTF stores a quaternion as x, y, z, w, while this glm constructor takes w first.
      glm::quat q(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                  static_cast<float>(n.rotation[2]));
      float length = glm::length(q);
      if (!std::isfinite(length) || length < 1e-6f) Fail(what + ": its rotation is not a rotation");
      node.rotation = q / length;
    }
  }
  if (n.mesh >= static_cast<int>(m.meshes.size())) Fail(what + " names no mesh");
  if (n.skin >= static_cast<int>(m.skins.size())) Fail(what + " names no skin");
  // Any negative number becomes -1, the one value that stands for none in ModelNode.
  node.mesh = std::max(n.mesh, -1);
  node.skin = std::max(n.skin, -1);
  for (int child : n.children) {
    if (child < 0 || static_cast<size_t>(child) >= m.nodes.size()) Fail(what + " names a child that is no node");
    node.children.push_back(child);
  }
  return node;
}

// Every node has at most one parent and the hierarchy has no cycles and is not too deep.
void LinkParents(ModelFile& file) {
  // Expects every parent to be -1 still, and the child numbers to have been range-checked by
  // ReadNode.
  for (size_t i = 0; i < file.nodes.size(); ++i)
    for (int child : file.nodes[i].children) {
      ModelNode& c = file.nodes[static_cast<size_t>(child)];
      // A parent already set means a second one, or the same child listed twice. A node that is
      // its own child is refused here too.
      if (c.parent >= 0 || static_cast<size_t>(child) == i)
        Fail(Named("node", static_cast<size_t>(child), c.name) + " has more than one parent");
      c.parent = static_cast<int>(i);
    }
  // With one parent at most, a loop is a chain that never reaches -1, so the depth limit catches
  // it as well. The node itself counts as 1: a chain of 64 nodes passes, one of 65 fails.
  // MatrixBelow relies on this to end.
  for (size_t i = 0; i < file.nodes.size(); ++i) {
    int depth = 0;
    for (int at = static_cast<int>(i); at >= 0; at = file.nodes[static_cast<size_t>(at)].parent)
      if (++depth > kMaxNodeDepth) Fail("the node hierarchy is deeper than " + std::to_string(kMaxNodeDepth) + " or loops");
  }
}

ModelSkin ReadSkin(const tinygltf::Model& m, size_t index) {
  const tinygltf::Skin& s = m.skins[index];
  const std::string what = Named("skin", index, s.name);
  ModelSkin skin;
  skin.name = s.name;
  for (int joint : s.joints) {
    if (joint < 0 || static_cast<size_t>(joint) >= m.nodes.size()) Fail(what + " names a joint that is no node");
    skin.joints.push_back(joint);
  }
  if (skin.joints.empty()) Fail(what + " has no joints");
  if (skin.joints.size() > kMaxSkinJoints) Fail(what + " has more than " + std::to_string(kMaxSkinJoints) + " joints");
  // The matrices are optional in glTF; without them each joint gets the identity, so inverseBind
  // always has one entry per joint.
  if (s.inverseBindMatrices >= 0) {
    const tinygltf::Accessor* a =
        static_cast<size_t>(s.inverseBindMatrices) < m.accessors.size() ? &m.accessors[static_cast<size_t>(s.inverseBindMatrices)] : nullptr;
    if (!a || a->type != TINYGLTF_TYPE_MAT4 || a->componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
      Fail(what + ": its inverse bind matrices are not 4x4 numbers");
    const tinygltf::BufferView* view =
        a->bufferView >= 0 && static_cast<size_t>(a->bufferView) < m.bufferViews.size() ? &m.bufferViews[static_cast<size_t>(a->bufferView)] : nullptr;
    if (!view || view->buffer < 0 || static_cast<size_t>(view->buffer) >= m.buffers.size())
      Fail(what + ": its inverse bind matrices name no buffer");
    const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(view->buffer)].data;
    const size_t start = view->byteOffset + a->byteOffset, bytes = a->count * 64;
    // Bounds the byte count as well: with at most 32 joints, count * 64 is at most 2048 before it
    // is compared with the view.
    if (a->count != skin.joints.size()) Fail(what + ": not one inverse bind matrix per joint");
    if (view->byteOffset > data.size() || a->byteOffset > view->byteLength || view->byteLength > data.size() - view->byteOffset ||
        bytes > view->byteLength - a->byteOffset)
      Fail(what + ": its inverse bind matrices run past the end of their buffer");
    for (size_t j = 0; j < a->count; ++j) {
      glm::mat4 mat;
      // A matrix is 16 floats of 4 bytes, 64 in all, and both glTF and glm store it column by
      // column, so it can be copied whole.
      std::memcpy(glm::value_ptr(mat), data.data() + start + j * 64, 64);
      for (int k = 0; k < 16; ++k)
        if (!std::isfinite(glm::value_ptr(mat)[k])) Fail(what + ": an inverse bind matrix is not finite");
      skin.inverseBind.push_back(mat);
    }
  } else {
    skin.inverseBind.assign(skin.joints.size(), glm::mat4(1.0f));
  }
  return skin;
}

// Channels for anything but translation, rotation and scale are skipped, so a clip may end up with
// none and a duration of 0.
ModelClip ReadClip(const tinygltf::Model& m, size_t index) {
  const tinygltf::Animation& a = m.animations[index];
  const std::string what = Named("animation", index, a.name);
  ModelClip clip;
  clip.name = a.name;
  for (size_t ci = 0; ci < a.channels.size(); ++ci) {
    const tinygltf::AnimationChannel& c = a.channels[ci];
    const std::string part = what + " channel " + std::to_string(ci);
    ModelChannel channel;
    if (c.target_path == "translation") channel.path = ChannelPath::Translation;
    else if (c.target_path == "rotation") channel.path = ChannelPath::Rotation;
    else if (c.target_path == "scale") channel.path = ChannelPath::Scale;
    else continue;  // morph weights are not used
    if (c.target_node < 0 || static_cast<size_t>(c.target_node) >= m.nodes.size()) Fail(part + " names no node");
    if (c.sampler < 0 || static_cast<size_t>(c.sampler) >= a.samplers.size()) Fail(part + " names no sampler");
    const tinygltf::AnimationSampler& s = a.samplers[static_cast<size_t>(c.sampler)];
    // Cubic spline samplers store three values per key (two tangents and the value), which the
    // one-value-per-key layout of ModelChannel cannot hold.
    if (s.interpolation == "CUBICSPLINE") Fail(part + ": cubic spline keys are not read (export linear keys)");
    channel.node = c.target_node;
    channel.step = s.interpolation == "STEP";
    for (const glm::vec4& t : ReadAccessor(m, s.input, part + " times")) channel.times.push_back(t.x);
    channel.values = ReadAccessor(m, s.output, part + " values");
    if (channel.times.empty() || channel.times.size() != channel.values.size())
      Fail(part + ": not one value per key time");
    // Equal neighbouring times are allowed, so whoever interpolates must be ready for a gap of 0
    // between two keys.
    for (size_t k = 1; k < channel.times.size(); ++k)
      if (!(channel.times[k] >= channel.times[k - 1])) Fail(part + ": its key times do not ascend");
    // Keys are brought to unit length, since stored values may be slightly off. One of almost no
    // length becomes (0, 0, 0, 1), which is no turn in x, y, z, w order.
    if (channel.path == ChannelPath::Rotation)
      for (glm::vec4& q : channel.values) {
        float length = glm::length(q);
        q = length > 1e-6f ? q / length : glm::vec4(0, 0, 0, 1);
      }
    // The clip lasts as long as its longest channel. The later removal of still channels does not
    // touch this, so the clip keeps its length.
    clip.duration = std::max(clip.duration, channel.times.back());
    clip.channels.push_back(std::move(channel));
  }
  return clip;
}

}  // namespace

// Names need not be unique; the first node in file order wins, and FindClip does the same for
// clips.
int ModelFile::FindNode(std::string_view name) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer leads into clips, so it holds only while that vector is neither changed nor moved.
const ModelClip* ModelFile::FindClip(std::string_view name) const {
  for (const ModelClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// Scale acts first, then rotation, then translation. The node number is not checked and must be a
// valid index.
glm::mat4 ModelFile::LocalMatrix(int node) const {
  const ModelNode& n = nodes[static_cast<size_t>(node)];
  return glm::scale(glm::translate(glm::mat4(1.0f), n.translation) * glm::mat4_cast(n.rotation), n.scale);
}

// Leaves out base's own placement, so a node measured from itself gives the identity. If base is
// not an ancestor, the walk goes on to the root.
glm::mat4 ModelFile::MatrixBelow(int node, int base) const {
  glm::mat4 m(1.0f);
  // Each parent goes on the left because it acts after its children: for C under B under A with
  // base -1, the result is A * B * C.
  for (int at = node; at >= 0 && at != base; at = nodes[static_cast<size_t>(at)].parent) m = LocalMatrix(at) * m;
  return m;
}

ModelFile ReadModelFile(std::span<const uint8_t> bytes) {
  // Also keeps the size within an unsigned int for the casts below. The next test makes sure there
  // are four bytes to compare with the glTF mark.
  if (bytes.size() > kMaxModelFileBytes) Fail("larger than " + std::to_string(kMaxModelFileBytes >> 20) + " MB");
  if (bytes.size() < 4) Fail("too short to be a glTF file");
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(
      [](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) { return true; },
      nullptr);
  tinygltf::Model m;
  std::string error, warning;
  bool ok = false;
  try {
    if (std::memcmp(bytes.data(), "glTF", 4) == 0)
      ok = loader.LoadBinaryFromMemory(&m, &error, &warning, bytes.data(), static_cast<unsigned int>(bytes.size()), "");
    else
      ok = loader.LoadASCIIFromString(&m, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                      static_cast<unsigned int>(bytes.size()), "");
  } catch (const std::exception& e) {
    Fail(std::string("not a readable glTF file (") + e.what() + ")");
  }
  if (!ok) {
    while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) error.pop_back();
    Fail("not a readable glTF file" + (error.empty() ? std::string() : ": " + error));
  }

  ModelFile file;
  size_t vertexTotal = 0;
  for (size_t i = 0; i < m.meshes.size(); ++i) file.meshes.push_back(ReadMesh(m, i, vertexTotal));
  for (size_t i = 0; i < m.nodes.size(); ++i) file.nodes.push_back(ReadNode(m, i));
  // Needs every node in place, as a child may come later in the array than its parent. The removal
  // of still channels below in turn needs the nodes' rest values.
  LinkParents(file);
  for (size_t i = 0; i < m.skins.size(); ++i) file.skins.push_back(ReadSkin(m, i));
  for (size_t i = 0; i < m.animations.size(); ++i) file.clips.push_back(ReadClip(m, i));
  // Exporters sample every bone into every clip; a channel that holds its node's rest value
  // throughout moves nothing, and dropping it lets a clip laid over another move only its own
  // bones (a strike's arms over a walk's legs).
  for (ModelClip& clip : file.clips)
    std::erase_if(clip.channels, [&](const ModelChannel& c) {
      const ModelNode& n = file.nodes[static_cast<size_t>(c.node)];
      // Laid out like the channel's values: x, y, z for translation and scale, with the fourth
      // number left out of the comparison, and x, y, z, w for a rotation.
      glm::vec4 rest = c.path == ChannelPath::Translation ? glm::vec4(n.translation, 0.0f)
                       : c.path == ChannelPath::Scale     ? glm::vec4(n.scale, 0.0f)
                                                          : glm::vec4(n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w);
      const int size = c.path == ChannelPath::Rotation ? 4 : 3;
      for (const glm::vec4& v : c.values) {
        float same = 0.0f, negated = 0.0f;  // a rotation and its negation are the same turn
        for (int k = 0; k < size; ++k) {
          same = std::max(same, std::abs(v[k] - rest[k]));
          negated = std::max(negated, std::abs(v[k] + rest[k]));
        }
        // One key that differs by more than 0.0001 keeps the channel. With a rest rotation of (0,
        // 0, 0, 1), a key of (0, 0, 0, -1) has same = 2 but negated = 0, so it counts as still.
        if (std::min(same, c.path == ChannelPath::Rotation ? negated : same) > 1e-4f) return false;
      }
      return true;
    });
  for (size_t i = 0; i < file.nodes.size(); ++i) {
    const ModelNode& n = file.nodes[i];
    if (n.mesh < 0) continue;
    const ModelMesh& mesh = file.meshes[static_cast<size_t>(n.mesh)];
    // Joint numbers can only be checked per node, because the node is what pairs a mesh with a
    // skin. Slots with weight 0 may hold any number, as they add nothing.
    if (n.skin >= 0 && mesh.skinned) {
      const size_t joints = file.skins[static_cast<size_t>(n.skin)].joints.size();
      for (const ModelVertex& v : mesh.vertices)
        for (int k = 0; k < 4; ++k)
          if (v.weights[k] > 0.0f && v.joints[k] >= static_cast<float>(joints))
            Fail(Named("mesh", static_cast<size_t>(n.mesh), mesh.name) + ": a vertex names a joint its skin does not have");
    }
  }
  // A file may name no default scene, in which case the first is used. If that does not exist
  // either, every node without a parent becomes a root.
  const int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
  if (static_cast<size_t>(scene) < m.scenes.size()) {
    // Entries that are out of range or have a parent are passed over: drawing starts at the roots
    // and goes down, so a node with a parent could be drawn twice.
    for (int root : m.scenes[static_cast<size_t>(scene)].nodes)
      if (root >= 0 && static_cast<size_t>(root) < file.nodes.size() && file.nodes[static_cast<size_t>(root)].parent < 0)
        file.roots.push_back(root);
  } else {
    for (size_t i = 0; i < file.nodes.size(); ++i)
      if (file.nodes[i].parent < 0) file.roots.push_back(static_cast<int>(i));
  }
  return file;
}
