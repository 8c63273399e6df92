// The graphics classes, by the names content files use.
#include "engine/graphics/GraphicsTypes.h"

#include "engine/TypeRegistry.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/PointLight.h"

// Binds each class to its content name, Material as an asset type and the rest as component types.
// Changing a string here breaks content that uses it; Model is registered separately, in
// RegisterModelTypes.
void RegisterGraphicsTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<Camera>("Camera");
  r.AddComponentType<Animator>("Animator");
  r.AddComponentType<ParticleEffect>("ParticleEffect");
  r.AddComponentType<PointLight>("PointLight");
  r.AddAssetType<Material>("Material");
}
