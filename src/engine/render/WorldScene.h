// WorldScene: what the world renderer draws this frame, gathered from the scene on the CPU:
// one instance per visible model part (placed, posed and tinted; a mesh part gives one per mesh
// of its model file, skinned meshes with their joints), the snowy ground parts, the
// blob shadows, the thaw circles the campfires publish and the few point lights nearest to where
// the camera looks. Models outside the camera's view
// are left out, and so are the parts (and meshes) outside it of a model partly in view. Pure
// arithmetic over the scene, so it is tested without a window.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Object.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/SkeletonAnimation.h"
#include "engine/render/ModelPose.h"
#include "engine/render/SightLines.h"

class Animator;
class Engine;
class Frustum;
class ModelLibrary;
class ShaderGlobals;

// A part's placing and colour (30 floats): the batches place meshes by it, and the flames'
// shader reads it as instanced attributes.
struct PartInstance {
  glm::mat4 world{1.0f};
  glm::vec3 normal0{1, 0, 0}, normal1{0, 1, 0}, normal2{0, 0, 1};  // the normal matrix's columns
  glm::vec4 color{1.0f};
  float unlit = 0.0f;
};

// Which mesh an instance uses: the shape, for capsules the aspect its ends are round at, and
// for shape Mesh the model file's mesh.
struct MeshKey {
  PrimitiveShape shape = PrimitiveShape::Box;
  float capsuleAspect = 0.0f;
  const ModelMesh* mesh = nullptr;
  friend auto operator<=>(const MeshKey&, const MeshKey&) = default;
};

// A skinned mesh drawn once with its own joints (a character and each worker).
struct SkinnedInstance {
  const ModelMesh* mesh = nullptr;
  PartInstance part;
  std::vector<glm::mat4> joints;
};

struct ShadowInstance {
  glm::vec3 centre{0.0f};
  float radius = 1.0f;
  float strength = 1.0f;  // 0 .. 1; fades as the model rises above the ground
};

// A point light as the shaders read it: its colour already times its flickering intensity.
struct LightInstance {
  glm::vec3 position{0.0f};
  float range = 1.0f;
  glm::vec3 color{0.0f};
};

// A thaw circle: centre in world space and radius; snow inside turns to grass.
struct ThawCircle {
  glm::vec3 centre{0.0f};
  float radius = 0.0f;
};

class WorldScene {
 public:
  static constexpr int kMaxCircles = 16;
  static constexpr int kMaxCircleNumber = 64;
  // Point lights that light one frame: each costs every lit vertex and ground pixel a little.
  static constexpr int kMaxLights = 3;

  // Gathers the frame: steps the animators' poses by `dt` (consuming their "Cut" triggers)
  // and keeps only models that can be seen through `viewProjection`.
  void Gather(Engine& engine, const glm::mat4& viewProjection, float dt);

  std::map<MeshKey, std::vector<PartInstance>> opaque;
  std::map<MeshKey, std::vector<PartInstance>> snow;
  // Snow lying on model meshes (caps of trees, rocks, roofs): melted away where the ground
  // below has thawed. Their reach counts in snowLo .. snowHi, which the ground map covers.
  std::map<MeshKey, std::vector<PartInstance>> caps;
  std::map<MeshKey, std::vector<PartInstance>> flames;
  std::vector<SkinnedInstance> skinned;
  // Transparent parts, back to front, each with its mesh.
  std::vector<std::pair<MeshKey, PartInstance>> transparent;
  std::vector<ShadowInstance> shadows;
  std::vector<ThawCircle> circles;
  // The lights of the frame: of the lit ones that reach into the view, the kMaxLights nearest to
  // `focus`, nearest first.
  std::vector<LightInstance> lights;
  glm::vec3 focus{0.0f};  // where the view's centre meets the ground (the camera's position if it looks up)
  float groundHeight = 0.0f;  // of the first snow surface, where shadows lie
  // The world x and z the snow parts of this frame reach (lo > hi when there are none).
  glm::vec2 snowLo{1e30f}, snowHi{-1e30f};
  int modelsDrawn = 0;
  int modelsCulled = 0;
  int partsCulled = 0;  // of models in view

  // The thaw circles published as "_ObjPos<N>" (vector) and "_Radius<N>" (float, or a vector's
  // x), for N from 1 to kMaxCircleNumber; a radius of 0 or less publishes no circle.
  static std::vector<ThawCircle> PublishedCircles(const ShaderGlobals& globals);

  // Keeps the `cap` lights nearest to `focus`, nearest first (of equal distances, the first given).
  static void KeepNearestLights(std::vector<LightInstance>& lights, glm::vec3 focus, size_t cap);

  // The pose state of an animator (created on first use).
  PoseState& PoseOf(Animator& animator);

 private:
  struct PoseEntry {
    Ref<Animator> animator;
    PoseState state;
    uint64_t frame = 0;
    struct Skeleton {
      std::unique_ptr<SkeletonAnimation> animation;
      uint64_t frame = 0;
    };
    std::map<const ModelFile*, Skeleton> skeletons;
  };
  void AddModel(Model& model, const Frustum& frustum, ModelLibrary& library, float dt);
  // The skeleton of `file` as `entry`'s animator poses it, advanced once per frame; the rest
  // pose without an animator.
  const SkeletonAnimation& SkeletonOf(PoseEntry* entry, const ModelFile& file, float dt);

  std::unordered_map<const Animator*, PoseEntry> poses_;
  std::map<const ModelFile*, std::unique_ptr<SkeletonAnimation>> restPoses_;
  std::vector<Model*> models_;  // the frame's visible models, in the scene's order
  SightLines sight_;  // what covers the character fades
  uint64_t frame_ = 0;
};

// The normal matrix of a placement (inverse transpose of its linear part), safe for a scale of 0.
glm::mat3 NormalMatrix(const glm::mat4& world);
