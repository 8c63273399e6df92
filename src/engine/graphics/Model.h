// Model: what an object looks like, as a composite of coloured primitives drawn at its
// Transform (active objects only). Content declares the parts; the renderer draws them lit,
// fogged, posed by the object's Animator and with a blob shadow under it.
//
// Every primitive fills the unit cube centred on its local origin before its scale:
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 1 along Y (a trunk from the ground: position [0,1,0], scale [0.3,2,0.3])
//   Cone      base of diameter 1 at y = -0.5, tip at y = +0.5
//   Capsule   the box of its scale, with ends that stay round (radius = the smaller of x, z / 2)
//   Plane     1 x 1 in XZ at y = 0, facing +Y (drawn from both sides)
//   Mesh      a model file's meshes as authored (`mesh`: the file, and optionally one node whose
//             subtree is drawn, in that node's own frame); a skinned mesh is posed by the
//             animator's clips (SkeletonPose.h). For the blob shadow and the bounds before the
//             file is read, a mesh part counts as the box of its scale: give shadowRadius.
// A part is scaled, then rotated (Euler degrees in content, applied Z, X, then Y), then moved.
//
// Poses (read from the Animator): parts with a `pose` swing about their `pivot` (model space:
// a limb's hip or shoulder). "Speed" > 0 swings legs and arms in turn and bobs the model;
// the "Cut" trigger swings the RightArm parts (arm and tool) once; "Freezed" frosts the colours.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/EnumNames.h"

enum class PrimitiveShape { Box, Sphere, Cylinder, Cone, Capsule, Plane, Mesh };
ENUM_NAMES(PrimitiveShape, Box, Sphere, Cylinder, Cone, Capsule, Plane, Mesh)

// What a part's surface is made of. Snow: snowy ground that thaws into grass inside every
// circle the campfires publish (ShaderGlobals "_ObjPos<N>" / "_Radius<N>"); its colour is the
// snow's. A level's ground is a Plane part with the Snow surface. Flame: a fire's flame, drawn
// glowing and blended, swaying and flickering by its height above the part's origin.
enum class PartSurface { Plain, Snow, Flame };
ENUM_NAMES(PartSurface, Plain, Snow, Flame)

// A model file in content ("models/Pine.glb") and optionally a node in it ("PineTall");
// {"file": "models/Pine.glb", "node": "PineTall"} in content.
struct MeshRef {
  std::string file{};
  std::string node{};
  void Fields(FieldVisitor& f);
};

// How the animator moves a part (None: it stays where it is put).
enum class PartPose { None, LeftLeg, RightLeg, LeftArm, RightArm };
ENUM_NAMES(PartPose, None, LeftLeg, RightLeg, LeftArm, RightArm)

struct ModelPart {
  PrimitiveShape shape = PrimitiveShape::Box;
  std::string name{};  // optional, for game code that recolours or hides one part
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  glm::vec4 color{1.0f};
  bool visible = true;
  bool unlit = false;  // drawn in its own colour, without light or fog (flames, lit windows)
  PartSurface surface = PartSurface::Plain;
  PartPose pose = PartPose::None;
  glm::vec3 pivot{0.0f};  // model space; where a posed part turns
  MeshRef mesh{};         // shape Mesh only (other shapes leave it unread)

  void Fields(FieldVisitor& f);
};

class Model final : public Component {
 public:
  std::vector<ModelPart> parts;
  bool visible = true;
  bool castShadow = true;  // a soft round shadow on the ground under the model
  float shadowRadius = 0.0f;  // world units; 0 takes it from the parts' footprint
  glm::vec4 tint{1.0f};  // multiplied into every part's colour (alpha fades the whole model)
  // Above 0: this model is kept in sight up to this height (world units above its origin):
  // other models' parts that cover it from the camera fade while they do (the character).
  float sightHeight = 0.0f;

  // The first part with that name, or null.
  ModelPart* FindPart(std::string_view partName);
  const ModelPart* FindPart(std::string_view partName) const;

  // The parts' footprint in the model's local XZ plane: the largest distance of a visible part's
  // corner from the local Y axis, snow surfaces left out (0 with no such parts). The shadow
  // uses it when shadowRadius is 0.
  float FootprintRadius() const;

  // The renderer finds the models to draw in EnabledComponents<Model>, kept by these two.
  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& f) override;
};

// Registers Model for content files ("type": "Model"); idempotent.
void RegisterModelTypes();
