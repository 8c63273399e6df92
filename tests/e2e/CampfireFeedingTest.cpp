// The first campfire on the shipped content: a new game starts beside it lit at level 1, its
// label shows the next price, and the character walks into its feeding zone with wood in the
// bag, stands still and raises it to level 2 through the game's own systems: the warm circle
// widens, the save records the level and the character stands in the warmth.
#include <gtest/gtest.h>

#include "buildings/CampFireScreen.h"
#include "buildings/CampFiresSystem.h"
#include "buildings/CampfireComponent.h"
#include "data/CampFireConfig.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/graphics/ShaderGlobals.h"
#include "engine/ui/RichTextLabel.h"
#include "player/CharFreezingComponent.h"
#include "player/PlayerComponent.h"
#include "player/TriggerListenerComponent.h"
#include "support/GameRun.h"

namespace e2e_test {

using test_support::GameRun;

namespace {

TEST(CampfireFeeding, TheFirstFireRisesToLevelTwoFromTheBag) {
  GameRun run;
  GameData& game = run.game();
  ASSERT_EQ(game.campFires.size(), 4u);
  CampfireComponent& fire = *game.campFires[0];
  ASSERT_EQ(fire.config->number, 0);
  EXPECT_EQ(fire.data->level, 1) << "the first fire is lit from the start";
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(game.campFires[i]->data->level, 0);
  ASSERT_EQ(run.player().campFires.size(), 4u);

  auto* system = run.engine().scene().FindObjectOfType<CampFiresSystem>();
  ASSERT_NE(system, nullptr);
  ASSERT_EQ(system->screens.size(), 4u);
  const int price = fire.config->levels[1].wood;
  EXPECT_EQ(system->screens[0]->cost->text, std::to_string(price) + " <sprite=1>\n");
  EXPECT_EQ(system->screens[1]->cost->text, "<sprite=6>") << "the second fire waits for the first";

  run.Frames(150);  // the saved level has grown back
  const float levelOne = fire.config->levels[0].radius;
  EXPECT_FLOAT_EQ(run.engine().System<ShaderGlobals>().GetFloat("_Radius1"), levelOne * 0.5f);

  run.player().reses[ResourceType::wood] = static_cast<float>(price + 2);
  const glm::vec3 at = fire.transform().position();
  for (int i = 0; i < 600 && system->campfire.get() != &fire; ++i) run.Steer(at - run.CharacterPosition());
  run.Release();
  ASSERT_EQ(system->campfire.get(), &fire) << "the character reached the feeding zone";

  run.Until([&] { return fire.data->level >= 2; }, 10.0);
  ASSERT_EQ(fire.data->level, 2);
  EXPECT_FLOAT_EQ(run.player().reses[ResourceType::wood], 2.0f);
  EXPECT_EQ(run.player().campFires[0]->level, 2);
  EXPECT_NE(run.SavedRecord().find("\"level\": 2"), std::string::npos) << "the level-up saved the game";

  run.Frames(130);
  const float levelTwo = fire.config->levels[1].radius;
  EXPECT_FLOAT_EQ(fire.collider->transform().localScale().x, levelTwo);
  EXPECT_FLOAT_EQ(run.engine().System<ShaderGlobals>().GetFloat("_Radius1"), levelTwo * 0.5f);
  const auto& zones = run.character().freezing->campfires;
  EXPECT_NE(std::find(zones.begin(), zones.end(), &fire.collider->transform()), zones.end())
      << "the character stands in the warmth";
  EXPECT_EQ(system->screens[1]->cost->text, std::to_string(game.campFires[1]->config->levels[0].wood) + " <sprite=1>\n")
      << "the second fire opens at the first one's level 2";
}

}  // namespace
}  // namespace e2e_test
