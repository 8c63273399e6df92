// The content names of the graphics classes.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleEffect.h"

namespace {

// Each name is looked up in the registry and what it makes is cast to the C++ class, so a missing
// name and a name bound to another class both fail. The components are added to a live object; the
// material needs none and comes from create().
TEST(GraphicsTypes, AreKnownToTheContentLoaderByName) {
  RegisterGraphicsTypes();
  RegisterGraphicsTypes();  // harmless twice
  Engine engine;
  GameObject& go = engine.scene().CreateObject("Rig");
  const TypeRegistry& registry = TypeRegistry::Instance();

  ASSERT_TRUE(registry.Find("Camera"));
  EXPECT_NE(dynamic_cast<Camera*>(&registry.Find("Camera")->addTo(go)), nullptr);
  ASSERT_TRUE(registry.Find("Animator"));
  EXPECT_NE(dynamic_cast<Animator*>(&registry.Find("Animator")->addTo(go)), nullptr);
  ASSERT_TRUE(registry.Find("ParticleEffect"));
  EXPECT_NE(dynamic_cast<ParticleEffect*>(&registry.Find("ParticleEffect")->addTo(go)), nullptr);
  // Find's result is dereferenced on the next line, so a missing name has to end the test here.
  ASSERT_TRUE(registry.Find("Material"));
  EXPECT_NE(dynamic_cast<Material*>(registry.Find("Material")->create().get()), nullptr);
}

}  // namespace
