// GrayMaterials: every button image sharing the grey UI material gets a copy of its own, so
// greying one control leaves the others and the shared material alone.
#include "framework/GrayMaterials.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "util/My.h"

namespace framework_test {
namespace {

// A button with its face on its own object, a button whose icon sits on a hidden child, and a
// banner image outside any button; all three name the shared grey material.
struct ButtonsScene {
  Material gray;  // outlives the scene
  Engine engine;
  Scene& scene = engine.scene();
  GameObject& buy = scene.CreateObject("Buy");
  GameObject& sell = scene.CreateObject("Sell");
  Image* buyFace = nullptr;
  Image* sellFace = nullptr;
  Image* banner = nullptr;

  ButtonsScene() {
    buy.AddComponent<Button>();
    buyFace = &buy.AddComponent<Image>();
    sell.AddComponent<Button>();
    GameObject& sellIcon = scene.CreateObject("Icon", &sell.transform());
    sellFace = &sellIcon.AddComponent<Image>();
    sellIcon.SetActive(false);
    banner = &scene.CreateObject("Banner").AddComponent<Image>();
    for (Image* image : {buyFace, sellFace, banner}) image->material = &gray;
  }
};

TEST(GrayMaterials, GivesEachButtonImageItsOwnCopy) {
  ButtonsScene s;
  GrayMaterials(s.scene, s.engine.System<MaterialStore>(), &s.gray);

  ASSERT_NE(s.buyFace->material, &s.gray);
  ASSERT_NE(s.sellFace->material, &s.gray) << "images below a button count though inactive";
  EXPECT_NE(s.buyFace->material, s.sellFace->material);
  EXPECT_EQ(s.banner->material, &s.gray) << "an image outside any button keeps the shared material";
  My::GrayUI(s.buy.transform(), true);
  EXPECT_EQ(s.buyFace->material->GetFloat("_EffectAmount"), 1.0f);
  EXPECT_FALSE(s.sellFace->material->HasFloat("_EffectAmount"));
  EXPECT_FALSE(s.gray.HasFloat("_EffectAmount"));
}

TEST(GrayMaterials, LeavesEveryImageAloneWithoutAGreyMaterial) {
  ButtonsScene s;
  GrayMaterials(s.scene, s.engine.System<MaterialStore>(), nullptr);
  for (Image* image : {s.buyFace, s.sellFace, s.banner}) EXPECT_EQ(image->material, &s.gray);
}

}  // namespace
}  // namespace framework_test
