// Materials: named parameters and independent copies.
#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/Material.h"

namespace {

// Objects cannot be copied or moved, so the shared material is set up in place.
void MakeGrey(Material& m) {
  m.shader = "UI/Grey";
  m.color = {1, 0.5f, 0.25f, 1};
  m.SetFloat("_EffectAmount", 0.0f);
  m.SetColor("_Tint", {0.2f, 0.3f, 0.4f, 1});
}

// MakeGrey stores 0 in "_EffectAmount", and the absent "_Missing" also reads as 0. The value alone
// cannot tell a stored zero from an absent parameter; only HasFloat and HasColor can.
TEST(MaterialParameters, MissingParametersReadAsZeroAndAreToldApart) {
  Material m;
  MakeGrey(m);
  EXPECT_TRUE(m.HasFloat("_EffectAmount"));
  EXPECT_FALSE(m.HasFloat("_Missing"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
  EXPECT_TRUE(m.HasColor("_Tint"));
  EXPECT_FALSE(m.HasColor("_EffectAmount"));  // floats and colours are separate
  // An absent colour is zero in all four channels, alpha included, so it is not opaque black.
  EXPECT_EQ(m.GetColor("_Missing"), glm::vec4(0.0f));
  m.SetFloat("_EffectAmount", 1.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_EffectAmount"), 1.0f);
}

TEST(MaterialClone, CopiesEveryFieldAndChangesToTheCopyLeaveTheOriginal) {
  Material original;
  MakeGrey(original);
  std::unique_ptr<Material> copy = original.Clone();
  EXPECT_EQ(copy->shader, "UI/Grey");
  EXPECT_EQ(copy->color, original.color);
  EXPECT_EQ(copy->floats, original.floats);
  EXPECT_EQ(copy->colors, original.colors);

  // One float, one colour parameter and the plain colour field are changed, all under names the
  // original also holds. If the clone shared any of that storage, the literal values expected of
  // the original below would no longer match.
  copy->SetFloat("_EffectAmount", 1.0f);
  copy->SetColor("_Tint", {1, 1, 1, 1});
  copy->color = {0, 0, 0, 1};
  EXPECT_FLOAT_EQ(original.GetFloat("_EffectAmount"), 0.0f);
  EXPECT_EQ(original.GetColor("_Tint"), glm::vec4(0.2f, 0.3f, 0.4f, 1));
  EXPECT_EQ(original.color, glm::vec4(1, 0.5f, 0.25f, 1));
}

}  // namespace
