// WorldScene: culling, posing and sorting of the frame's model parts.
#include "engine/render/WorldScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/EnabledComponents.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/ModelLibrary.h"
#include "engine/graphics/PointLight.h"
#include "engine/graphics/ShaderGlobals.h"
#include "engine/render/Frustum.h"
#include "engine/render/PrimitiveMesh.h"

namespace {

// The lengths of the first three columns are the scales along the axes. Taking the largest keeps a
// bounding sphere big enough: scales of 1, 3 and 2 give 3.
float MaxScale(const glm::mat4& m) {
  return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// A mesh's bounding box in its own space: centre and half size.
struct MeshBox {
  glm::vec3 centre{0.0f};
  glm::vec3 half{0.5f};  // the unit primitives' corners lie at +-0.5
};

MeshBox BoxOf(const ModelMesh& mesh) {
  return {(mesh.boundsMin + mesh.boundsMax) * 0.5f, (mesh.boundsMax - mesh.boundsMin) * 0.5f};
}

// A flame's light wavers: two slow waves per light, out of step with its neighbours'.
float Flicker(float amount, double time, glm::vec3 at) {
  if (amount <= 0.0f) return 1.0f;
  const double phase = at.x * 1.7 + at.z * 2.3;
  const double wave = 0.6 * std::sin(time * 7.3 + phase) + 0.4 * std::sin(time * 17.9 + phase * 1.9);  // -1 .. 1
  return 1.0f - amount * static_cast<float>(0.5 + 0.5 * wave);
}

// Where the view's centre ray meets the plane y = `height`; the camera's position when it does not.
glm::vec3 GroundFocus(const glm::mat4& inverseViewProjection, glm::vec3 camera, float height) {
  glm::vec4 n = inverseViewProjection * glm::vec4(0, 0, -1, 1), f = inverseViewProjection * glm::vec4(0, 0, 1, 1);
  const glm::vec3 near = glm::vec3(n) / n.w, far = glm::vec3(f) / f.w, dir = far - near;
  if (std::abs(dir.y) < 1e-6f) return camera;
  const float t = (height - near.y) / dir.y;
  return t > 0.0f ? near + dir * t : camera;
}

}  // namespace

// Keeps normals perpendicular to their surface under uneven scaling: a scale of (2, 1, 1) gives
// (0.5, 1, 1).
glm::mat3 NormalMatrix(const glm::mat4& world) {
  glm::mat3 linear(world);
  float det = glm::determinant(linear);
  // A nearly flat matrix has no usable inverse, so normals pass through unchanged. The limit is on
  // the determinant: a uniform scale of 0.00005 gives about 1.25e-13 and already falls below it.
  if (std::abs(det) < 1e-12f) return glm::mat3(1.0f);
  return glm::transpose(glm::inverse(linear));
}

std::vector<ThawCircle> WorldScene::PublishedCircles(const ShaderGlobals& globals) {
  // Read every frame: the names are made once.
  struct CircleNames {
    std::string pos, rad;
  };
  static const std::vector<CircleNames> names = [] {
    std::vector<CircleNames> out;
    for (int n = 1; n <= kMaxCircleNumber; ++n) out.push_back({"_ObjPos" + std::to_string(n), "_Radius" + std::to_string(n)});
    return out;
  }();
  std::vector<ThawCircle> out;
  // Campfire numbers need not be contiguous (one not yet built publishes nothing).
  for (const auto& [pos, rad] : names) {
    if (static_cast<int>(out.size()) >= kMaxCircles) break;
    if (!globals.Has(pos) || !globals.Has(rad)) continue;
    float radius = globals.floats().count(rad) ? globals.GetFloat(rad) : globals.GetVector(rad).x;
    if (!(radius > 0.0f)) continue;
    out.push_back({glm::vec3(globals.GetVector(pos)), radius});
  }
  return out;
}

void WorldScene::KeepNearestLights(std::vector<LightInstance>& lights, glm::vec3 focus, size_t cap) {
  std::stable_sort(lights.begin(), lights.end(), [focus](const LightInstance& a, const LightInstance& b) {
    return glm::distance(a.position, focus) < glm::distance(b.position, focus);
  });
  if (lights.size() > cap) lights.resize(cap);
}

PoseState& WorldScene::PoseOf(Animator& animator) {
  PoseEntry& e = poses_[&animator];
  if (e.animator.get() != &animator) e = PoseEntry{Ref<Animator>(&animator), PoseState{}, 0, {}};
  return e.state;
}

void WorldScene::Gather(Engine& engine, const glm::mat4& viewProjection, float dt) {
  ++frame_;
  // The meshes' lists are emptied, not dropped: most come back next frame, and their storage
  // with them. Those left empty go at the end.
  for (auto* groups : {&opaque, &snow, &caps, &flames})
    for (auto& [key, list] : *groups) list.clear();
  lights.clear();
  skinned.clear();
  transparent.clear();
  shadows.clear();
  snowLo = glm::vec2(1e30f);
  snowHi = glm::vec2(-1e30f);
  modelsDrawn = modelsCulled = partsCulled = 0;
  circles = PublishedCircles(engine.System<ShaderGlobals>());

  const glm::mat4 inverse = glm::inverse(viewProjection);
  glm::vec4 eye = inverse * glm::vec4(0, 0, -1, 1);
  glm::vec3 cameraPosition = glm::vec3(eye) / (std::abs(eye.w) > 1e-9f ? eye.w : 1.0f);

  // The lights and models of the scene, in its order, from the lists they keep as they are
  // enabled and disabled.
  const double time = engine.time().time();
  if (const auto* enabled = engine.FindSystem<EnabledComponents<PointLight>>())
    for (const PointLight* light : enabled->items())
      if (light->Lights()) {
        const glm::vec3 at = light->transform().position();
        lights.push_back({at, light->range, glm::vec3(light->color) * light->intensity * Flicker(light->flicker, time, at)});
      }
  bool groundFound = false;
  models_.clear();
  if (const auto* enabled = engine.FindSystem<EnabledComponents<Model>>())
    for (Model* model : enabled->items()) {
      if (!model->visible) continue;
      models_.push_back(model);
      if (!groundFound)
        for (const ModelPart& p : model->parts)
          if (p.visible && p.surface == PartSurface::Snow) {
            groundHeight = (model->transform().localToWorldMatrix() * glm::vec4(p.position, 1.0f)).y;
            groundFound = true;
            break;
          }
    }
  if (!groundFound) groundHeight = 0.0f;
  focus = GroundFocus(inverse, cameraPosition, groundHeight);
  sight_.Gather(models_, cameraPosition, dt);
  const Frustum frustum(viewProjection);
  std::erase_if(lights, [&](const LightInstance& l) { return !frustum.Sees(l.position, l.range); });
  KeepNearestLights(lights, focus, kMaxLights);
  ModelLibrary& library = engine.System<ModelLibrary>();
  for (Model* model : models_) AddModel(*model, frustum, library, dt);

  // Solid parts front to back, so hidden fragments fail the depth test before they are shaded.
  for (auto& [key, list] : opaque)
    std::sort(list.begin(), list.end(), [&](const PartInstance& a, const PartInstance& b) {
      return glm::distance(glm::vec3(a.world[3]), cameraPosition) < glm::distance(glm::vec3(b.world[3]), cameraPosition);
    });
  std::sort(transparent.begin(), transparent.end(), [&](const auto& a, const auto& b) {
    return glm::distance(glm::vec3(a.second.world[3]), cameraPosition) >
           glm::distance(glm::vec3(b.second.world[3]), cameraPosition);
  });
  for (auto* groups : {&opaque, &snow, &caps, &flames})
    std::erase_if(*groups, [](const auto& group) { return group.second.empty(); });
  for (auto it = poses_.begin(); it != poses_.end();) {
    if (!it->second.animator) it = poses_.erase(it);
    else ++it;
  }
}

const SkeletonAnimation& WorldScene::SkeletonOf(PoseEntry* entry, const ModelFile& file, float dt) {
  if (!entry) {
    auto& rest = restPoses_[&file];
    if (!rest) rest = std::make_unique<SkeletonAnimation>(file);
    return *rest;
  }
  PoseEntry::Skeleton& s = entry->skeletons[&file];
  if (!s.animation) s.animation = std::make_unique<SkeletonAnimation>(file);
  if (s.frame != frame_) {
    Animator& animator = *entry->animator;
    if (animator.isActiveAndEnabled())
      s.animation->Advance(animator, entry->state.cutStarted, entry->state.levelUp, std::max(0.0f, dt) * std::max(0.0f, animator.speed));
    s.frame = frame_;
  }
  return *s.animation;
}

void WorldScene::AddModel(Model& model, const Frustum& frustum, ModelLibrary& library, float dt) {
  const glm::mat4& objectWorld = model.transform().localToWorldMatrix();
  // A model scaled to nothing along an axis (a campfire's ring once it hides) has no body left;
  // drawn anyway it would lie flat in the ground's plane and flicker through it.
  if (std::abs(glm::determinant(glm::mat3(objectWorld))) < 1e-9f) return;

  // Bounds before posing: a swing stays within a part's reach of its pivot, covered by the margin.
  glm::vec3 lo(1e30f), hi(-1e30f);
  bool any = false;
  const float objectScale = MaxScale(objectWorld);
  auto extend = [&](glm::vec3 centre, float r) {
    lo = glm::min(lo, centre - r);
    hi = glm::max(hi, centre + r);
    any = true;
  };
  for (const ModelPart& p : model.parts) {
    if (!p.visible) continue;
    if (p.shape == PrimitiveShape::Mesh) {
      const glm::mat4 placed = objectWorld * PartPlacement(p);
      const float scale = MaxScale(placed);
      for (const MeshPiece& piece : library.Pieces(p.mesh))
        extend(glm::vec3(placed * glm::vec4(piece.boundsCentre, 1.0f)), piece.boundsRadius * scale);
      continue;
    }
    float reach = 0.5f * glm::length(p.scale);
    extend(glm::vec3(objectWorld * glm::vec4(p.position, 1.0f)), reach * objectScale);
  }
  if (!any) return;
  glm::vec3 centre = (lo + hi) * 0.5f;
  float radius = glm::length(hi - lo) * 0.5f * 1.25f;
  if (!frustum.Sees(centre, radius)) {
    ++modelsCulled;
    return;
  }
  ++modelsDrawn;
  // Parts that may cover a model kept in sight are tested one by one, known by their number
  // among the model's parts and meshes.
  const bool mayCover = (sight_.Crosses(lo, hi) || sight_.Fading(model)) && !SightLines::KeptInSight(model);
  size_t pieces = 0;
  auto fade = [&](PartInstance& inst, size_t number, const glm::mat4& world, glm::vec3 boxCentre, glm::vec3 boxHalf) {
    if (mayCover) inst.color.w *= sight_.Fade(model, number, sight_.Covers(world, boxCentre, boxHalf));
  };

  // The animator that poses this model: on its object or the nearest one above.
  PoseState* pose = nullptr;
  PoseEntry* entry = nullptr;
  if (Animator* animator = model.gameObject().GetComponentInParent<Animator>()) {
    PoseEntry& e = poses_[animator];
    if (e.animator.get() != animator) e = PoseEntry{Ref<Animator>(animator), PoseState{}, 0, {}};
    if (e.frame != frame_) {
      if (animator->isActiveAndEnabled()) e.state.Advance(*animator, dt);
      e.frame = frame_;
    }
    pose = &e.state;
    entry = &e;
  }

  const glm::mat4 body = pose ? objectWorld * pose->BodyOffset() : objectWorld;
  // The instance of a part placed at `world`: its normals and its tinted colour.
  auto instance = [&](const ModelPart& p, const glm::mat4& world) {
    PartInstance inst;
    inst.world = world;
    glm::mat3 n = NormalMatrix(world);
    inst.normal0 = n[0];
    inst.normal1 = n[1];
    inst.normal2 = n[2];
    glm::vec4 color = p.color * model.tint;
    inst.color = pose ? pose->Tint(color) : color;
    inst.unlit = p.unlit ? 1.0f : 0.0f;
    return inst;
  };
  // Files an instance by its surface. `box` is its mesh's bounding box (centre, half size) in
  // the mesh's own space; the snow's extent on the ground takes it in.
  auto file = [&](const ModelPart& p, const PartInstance& inst, const MeshKey& key, const MeshBox& box) {
    // A faded snow cap is drawn with the transparent parts, unmelted.
    if (p.surface == PartSurface::Snow && !(key.mesh && inst.color.w < 0.999f)) {
      const glm::mat4& w = inst.world;
      const glm::vec2 reach = glm::abs(glm::vec2(w[0].x, w[0].z)) * box.half.x +
                              glm::abs(glm::vec2(w[1].x, w[1].z)) * box.half.y +
                              glm::abs(glm::vec2(w[2].x, w[2].z)) * box.half.z;
      const glm::vec4 c = w * glm::vec4(box.centre, 1.0f);
      const glm::vec2 at(c.x, c.z);
      snowLo = glm::min(snowLo, at - reach);
      snowHi = glm::max(snowHi, at + reach);
      (key.mesh ? caps : snow)[key].push_back(inst);
    }
    else if (p.surface == PartSurface::Flame) flames[key].push_back(inst);
    else if (inst.color.w < 0.999f) transparent.emplace_back(key, inst);
    else opaque[key].push_back(inst);
  };
  for (const ModelPart& p : model.parts) {
    if (!p.visible) continue;
    if (p.shape == PrimitiveShape::Mesh) {
      // Mesh parts keep still: the skeleton poses a character, not the part swings.
      const glm::mat4 placed = objectWorld * PartPlacement(p);
      for (const MeshPiece& piece : library.Pieces(p.mesh)) {
        const size_t number = pieces++;
        const glm::mat4 world = placed * piece.local;
        const MeshBox box = BoxOf(*piece.mesh);
        // A skinned mesh is posed by its skeleton, which keeps its time while the model is in
        // view; its joints may carry it past its rest bounds, by as much as the model's margin.
        const SkeletonAnimation* skeleton = piece.skin >= 0 ? &SkeletonOf(entry, *piece.file, dt) : nullptr;
        const float radius = glm::length(box.half) * MaxScale(world) * (skeleton ? 1.25f : 1.0f);
        if (!frustum.Sees(glm::vec3(world * glm::vec4(box.centre, 1.0f)), radius)) {
          ++partsCulled;
          continue;
        }
        PartInstance inst = instance(p, world);
        fade(inst, number, world, box.centre, box.half);
        if (skeleton)
          skinned.push_back({piece.mesh, inst, skeleton->JointMatrices(piece.skin)});
        else
          file(p, inst, MeshKey{PrimitiveShape::Mesh, 0.0f, piece.mesh}, box);
      }
      continue;
    }
    const size_t number = pieces++;
    const glm::mat4 world = body * (pose ? pose->PartMatrix(p) : PartPlacement(p));
    // A part out of the view, of a model that is partly in it (a wing of the house).
    if (!frustum.Sees(glm::vec3(world[3]), PlacedUnitRadius(world))) {
      ++partsCulled;
      continue;
    }
    MeshKey key{p.shape, p.shape == PrimitiveShape::Capsule ? CapsuleAspectOf(p.scale) : 0.0f, nullptr};
    PartInstance inst = instance(p, world);
    if (p.surface != PartSurface::Snow) fade(inst, number, world, MeshBox{}.centre, MeshBox{}.half);
    file(p, inst, key, MeshBox{});
  }

  if (model.castShadow) {
    glm::vec3 position = model.transform().position();
    float footprint = model.shadowRadius > 0.0f ? model.shadowRadius : model.FootprintRadius();
    glm::vec3 s = model.transform().lossyScale();
    float r = footprint * std::max(std::abs(s.x), std::abs(s.z)) * (model.shadowRadius > 0.0f ? 1.0f : 0.9f);
    float height = position.y - groundHeight;
    float strength = std::clamp(1.0f - height / 6.0f, 0.0f, 1.0f) * std::clamp(model.tint.w, 0.0f, 1.0f);
    if (r > 0.01f && strength > 0.01f && height > -1.0f)  // not for a model sunk below the ground
      shadows.push_back({glm::vec3(position.x, groundHeight, position.z), r, strength});
  }
}
