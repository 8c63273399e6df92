// Model: part look-up, the footprint of the blob shadow and the reflected fields.
#include "engine/graphics/Model.h"

#include <algorithm>
#include <cmath>

#include "engine/EnabledComponents.h"
#include "engine/Reflection.h"
#include "engine/TypeRegistry.h"
#include "engine/content/Content.h"
#include "engine/graphics/ModelLibrary.h"

// Describes a model as a list of parts, which content fills through the reflected fields and code
// finds by name or measures for a ground radius. Enabled models enter a shared list through
// OnEnable and leave it in OnDisable. Registration adds a load-time check that mesh parts name
// something the model library can find.
void ModelPart::Fields(FieldVisitor& f) {
  f("shape", shape);
  f("name", name);
  f("position", position);
  f("rotation", rotation);
  f("scale", scale);
  f("color", color);
  f("visible", visible);
  f("unlit", unlit);
  f("surface", surface);
  f("pose", pose);
  f("pivot", pivot);
  f("mesh", mesh);
}

void MeshRef::Fields(FieldVisitor& f) {
  f("file", file);
  f("node", node);
}

// The first part wins when names repeat. The pointer leads into `parts`, so adding or removing
// parts can invalidate it.
ModelPart* Model::FindPart(std::string_view partName) {
  for (ModelPart& p : parts)
    if (p.name == partName) return &p;
  return nullptr;
}

const ModelPart* Model::FindPart(std::string_view partName) const {
  return const_cast<Model*>(this)->FindPart(partName);
}

float Model::FootprintRadius() const {
  float radius = 0.0f;
  for (const ModelPart& p : parts) {
    if (!p.visible || p.surface == PartSurface::Snow) continue;
    // Bits 0, 1 and 2 of `corner` pick the sign of x, y and z, visiting the eight corners of a
    // unit box. An unrotated part of scale 1 at (1, 0, 0) reaches x 1.5, z 0.5, so its radius is
    // about 1.58.
    for (int corner = 0; corner < 8; ++corner) {
      glm::vec3 c((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                  (corner & 4) ? 0.5f : -0.5f);
      glm::vec3 world = p.position + p.rotation * (c * p.scale);
      radius = std::max(radius, std::sqrt(world.x * world.x + world.z * world.z));
    }
  }
  return radius;
}

void Model::OnEnable() { EnabledComponents<Model>::Enabled(*this); }
void Model::OnDisable() { EnabledComponents<Model>::Disabled(*this); }

void Model::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("parts", parts);
  f("visible", visible);
  f("castShadow", castShadow);
  f("sightHeight", sightHeight);
  f("shadowRadius", shadowRadius);
  f("tint", tint);
}

void RegisterModelTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  // A mesh part's file and node must exist: a wrong name is a load error, not an empty model.
  r.AddComponentType<Model>("Model", [](Component& c, Engine& engine, const Content& loading) -> std::optional<ContentIssue> {
    const auto& parts = static_cast<Model&>(c).parts;
    for (size_t i = 0; i < parts.size(); ++i) {
      const ModelPart& p = parts[i];
      if (p.shape != PrimitiveShape::Mesh) continue;
      // Stops at the first problem and points at the part within the component, such as
      // "/parts/2/mesh" for the third one.
      if (auto problem = engine.System<ModelLibrary>().Problem(p.mesh, loading.root()))
        return ContentIssue{"/parts/" + std::to_string(i) + "/mesh", *problem};
    }
    return std::nullopt;
  });
}
