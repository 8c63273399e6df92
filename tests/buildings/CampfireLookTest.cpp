// CampfireLook: the model of the campfire's level, and the flame, its light and embers that grow
// with a short ease at a level-up and at load, and stay out at level 0.
#include <gtest/gtest.h>

#include "CampFireTestScene.h"
#include "buildings/CampfireLook.h"
#include "engine/graphics/PointLight.h"

namespace buildings_test {
namespace {

// Checks that the look follows the campfire's level: the level picks one model and one flame size,
// and the eased size scales the flame, the light's range and the ember rate. LitAt wires every
// part before the first frame, so a test can still trim the tables before Frames or Seconds runs
// the ease. ShownModel and look->size() then read the result.
class CampfireLookTest : public CampFireScene {
 protected:
  static constexpr float kRange = 8.0f, kIntensity = 1.2f, kEmbers = 10.0f;
  CampfireLook* look = nullptr;

  // The look as the template makes it, on a campfire at `level`, with flame sizes 0, 1, 1.5, 2, 2.5.
  CampfireComponent& LitAt(int level) {
    CampfireComponent& fire = Campfire(Config(0, {Row(10, 1), Row(20, 1), Row(30, 1), Row(40, 1)}), level);
    Transform& root = fire.transform();
    look = &fire.gameObject().AddComponent<CampfireLook>();
    look->campfire = &fire;
    // Both tables are indexed by level, with entry 0 for the unlit fire.
    for (int i = 0; i < 5; ++i) look->levels.emplace_back(&engine.scene().CreateObject("Level" + std::to_string(i), &root));
    look->flameSizes = {0.0f, 1.0f, 1.5f, 2.0f, 2.5f};
    look->flame = &engine.scene().CreateObject("Flame", &root).transform();
    look->light = &engine.scene().CreateObject("Light", &root).AddComponent<PointLight>();
    look->light->range = kRange;
    look->light->intensity = kIntensity;
    look->embers = fire.fireEffect.get();
    look->embers->emissionRate = kEmbers;
    return fire;
  }

  // Goes on past the first active model so that a second one fails the test; -1 means that none is
  // shown.
  int ShownModel() const {
    int shown = -1;
    for (size_t i = 0; i < look->levels.size(); ++i)
      if (look->levels[i]->activeSelf()) {
        EXPECT_EQ(shown, -1) << "one model at a time";
        shown = static_cast<int>(i);
      }
    return shown;
  }
};

TEST_F(CampfireLookTest, AnUnlitCampfireShowsItsColdModelAndNoFlameAndLightsNothing) {
  LitAt(0);
  Seconds(3.0);
  EXPECT_EQ(ShownModel(), 0);
  EXPECT_EQ(look->flame->localScale(), glm::vec3(0.0f));
  EXPECT_FALSE(look->light->Lights());
  EXPECT_EQ(look->embers->emissionRate, 0.0f);
}

TEST_F(CampfireLookTest, ALevelUpGrowsTheFlameItsLightAndEmbersWithAShortEaseToTheNewSize) {
  CampfireComponent& fire = LitAt(1);
  Frames(1);
  EXPECT_LT(look->size(), 0.5f) << "at load the flame grows from nothing, as the warmth does";
  Seconds(CampfireLook::kGrowTime + 0.1);
  EXPECT_EQ(ShownModel(), 1);
  EXPECT_FLOAT_EQ(look->size(), 1.0f);
  EXPECT_FLOAT_EQ(look->light->range, kRange);
  EXPECT_FLOAT_EQ(look->light->intensity, kIntensity);

  // Called directly, without a system or a payment, so nothing but the fire's own level change
  // drives the look.
  fire.Upgrade(nullptr);
  Frames(1);
  EXPECT_EQ(ShownModel(), 2) << "the new model at once";
  EXPECT_LT(look->levels[2]->transform().localScale().x, 1.0f) << "springing to its size";
  std::vector<float> sizes;
  for (double t = 0.0; t < CampfireLook::kGrowTime + 0.2; t += kDt) {
    Frames(1);
    sizes.push_back(look->size());
    EXPECT_GE(look->size(), 1.0f) << "never smaller than before, at " << t << " s";
    EXPECT_LE(look->size(), 1.5f * 1.15f) << "a small overshoot at most, at " << t << " s";
  }
  // 1.25 is the midpoint between the sizes 1 and 1.5, and it must be passed within the first
  // quarter of the samples.
  EXPECT_GT(sizes[sizes.size() / 4], 1.25f) << "eased: most of the growth comes early";
  EXPECT_FLOAT_EQ(look->size(), 1.5f) << "it settles at the level's size";
  EXPECT_EQ(look->flame->localScale(), glm::vec3(1.5f));
  EXPECT_FLOAT_EQ(look->light->range, kRange * 1.5f) << "the light reaches farther";
  EXPECT_FLOAT_EQ(look->light->intensity, kIntensity) << "and no brighter than authored";
  EXPECT_FLOAT_EQ(look->embers->emissionRate, kEmbers * 1.5f);
  EXPECT_EQ(look->levels[2]->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(CampfireLookTest, PastTheTablesEndTheLastModelServesAndNoFlameIsMadeUp) {
  CampfireComponent& fire = LitAt(4);
  // The tables now end at model 3 and size index 2, and level 4 lies past both. The model falls
  // back to the last one, while a missing size counts as 0 and puts the light out.
  look->levels.pop_back();
  look->flameSizes.resize(3);
  Seconds(2.0);
  EXPECT_EQ(ShownModel(), 3);
  EXPECT_EQ(look->size(), 0.0f);
  EXPECT_FALSE(look->light->Lights());
  EXPECT_EQ(fire.data->level, 4);
}

}  // namespace
}  // namespace buildings_test
