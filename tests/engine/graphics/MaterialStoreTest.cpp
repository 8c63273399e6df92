// The store that owns run-time copies of materials for as long as their owners live.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialStore.h"

namespace {

TEST(MaterialStoreCopies, KeepsACopyWhileItsOwnerLivesAndFreesItAfterTheOwnersLastFrame) {
  Engine engine;
  Material shared;
  shared.SetFloat("_EffectAmount", 0.0f);
  GameObject& button = engine.scene().CreateObject("Button");
  GameObject& other = engine.scene().CreateObject("Other");
  auto& store = engine.System<MaterialStore>();
  Ref<Material> buttonCopy = &store.Copy(shared, button);
  Ref<Material> otherCopy = &store.Copy(shared, other);

  buttonCopy->SetFloat("_EffectAmount", 1.0f);
  EXPECT_FLOAT_EQ(shared.GetFloat("_EffectAmount"), 0.0f);
  EXPECT_FLOAT_EQ(otherCopy->GetFloat("_EffectAmount"), 0.0f);

  engine.Destroy(button);
  EXPECT_TRUE(buttonCopy);  // the owner still finishes this frame
  engine.Tick(1 / 60.0f);
  EXPECT_FALSE(buttonCopy);
  EXPECT_TRUE(otherCopy);
  EXPECT_EQ(store.copyCount(), 1u);
}

}  // namespace
