// Harvesting: the strike cycle of a harvester standing among resource nodes, the drops of each
// node kind, and a node's death, respawn and switch to the warm look.
#include <gtest/gtest.h>

#include "GatheringTestScene.h"
#include <glm/gtx/quaternion.hpp>

#include "engine/Log.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleEffect.h"
#include "player/OutsideEnviromentComponent.h"
#include "support/PrintCase.h"
#include "world/LevelComponent.h"
#include "world/ResourcesSystem.h"

namespace gathering_test {
namespace {

// Follows a hit from contact to dropped item. A physics step puts a touched node into the
// harvester's list, the harvester's Upd strikes what is listed while the player stands still, and
// the node's Damage answers with a drop count that goes out on SignalHarvest. The harvester tests
// have no system to receive it, so the fixture's recorded strikes are their evidence. The
// resources system tests take the other end, dispatching the signal themselves and looking at the
// items. Only Run and RunUntil drive the harvester; Frames lets time pass without any striking.
class HarvestTest : public GatheringScene {
 protected:
  // A player standing next to one node, with the strike interval `cd`.
  ResourceComponent& Stand(ResourceType type, float cd = 0.5f) {
    MakePlayer();
    ResourceComponent& node = MakeNode(type, {1.0f, 0.0f, 0.0f});
    Harvester().cd = cd;
    Harvester().PreStart(game.Player->toucher, game, game.Player->Anim, true);
    return node;
  }
};

// The number of drops is also the number of strikes the node survives to give, so the test takes
// its running time from the list's length.
struct NodeCase : test_support::NamedCase {
  ResourceType type;
  std::vector<int> drops;  // what each strike gives, until the node dies
};

class NodeKinds : public HarvestTest, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(NodeKinds, GiveHalfAtHalfHealthAndTheRestAtDeath) {
  const NodeCase& c = GetParam();
  ResourceComponent& node = Stand(c.type);
  const size_t strikesToKill = c.drops.size();
  // The first strike falls at the start and the others 0.5 s apart, so stopping a quarter second
  // early ends midway between the killing strike and the next one. For a tree that is 1.75 s, with
  // strikes near 0, 0.5, 1 and 1.5 s.
  Run(0.5f * static_cast<float>(strikesToKill) - 0.25f);
  ASSERT_EQ(strikes.size(), strikesToKill);
  EXPECT_EQ(Counts(), c.drops);
  EXPECT_TRUE(node.dead);
  EXPECT_FALSE(node.collider->enabled()) << "a dead node cannot be touched";
  for (auto& piece : node.parts) EXPECT_FALSE(piece->activeSelf());
  // The next strike finds the node unavailable: it leaves the reach without a signal.
  Run(0.5f);
  EXPECT_EQ(strikes.size(), strikesToKill);
  EXPECT_TRUE(Harvester().reses.empty());
}

// With a damage of 1, a tree of health 4 reaches half at the second strike and gives 3 of its 6,
// then the other 3 at the fourth. Wheat has a single item and half of it rounds down to 0, so the
// whole item comes at death.
INSTANTIATE_TEST_SUITE_P(Harvest, NodeKinds,
                         ::testing::Values(NodeCase{"tree", ResourceType::wood, {0, 3, 0, 3}},
                                           NodeCase{"stone", ResourceType::stone, {0, 0, 3, 0, 0, 3}},
                                           NodeCase{"wheat", ResourceType::wheat, {0, 1}}),
                         test_support::CaseName());

TEST_F(HarvestTest, TheHalfHealthHitHidesTheLastPieceAndEvenAHugeHitNeverKillsAtOnce) {
  ResourceComponent& node = Stand(ResourceType::wood);
  // Damage is called directly, without a frame or a signal, so its return value is what is tested.
  // However large the hit, the first one only takes the node to its half step.
  EXPECT_EQ(node.Damage(100.0f), 3) << "the half step comes first";
  EXPECT_FALSE(node.dead);
  EXPECT_TRUE(node.parts[0]->activeSelf());
  EXPECT_FALSE(node.parts[1]->activeSelf());
  EXPECT_EQ(node.Damage(100.0f), 3);
  EXPECT_TRUE(node.dead);
  EXPECT_EQ(node.resourcesCount, 0);
}

TEST_F(HarvestTest, StrikesComeEveryCoolDownAndSetTheCutTrigger) {
  // Stone lasts six strikes, so the four expected here come from one living node.
  Stand(ResourceType::stone, 0.5f);
  Run(1.6f);
  ASSERT_EQ(strikes.size(), 4u);
  // A strike can only fall on a frame, so an interval may miss the exact 0.5 s by about one frame
  // at 60 per second; the tolerance is one and a half.
  for (size_t i = 1; i < strikes.size(); ++i)
    EXPECT_NEAR(strikes[i].time - strikes[i - 1].time, 0.5, 1.5 / 60.0) << "strike " << i;
  EXPECT_TRUE(game.Player->Anim->ConsumeTrigger("Cut"));
  EXPECT_TRUE(game.Player->harvester->tool->activeSelf()) << "the tool shows while striking";
}

TEST_F(HarvestTest, AStrikeThrowsChipsAndSnowAndRocksTheNodeInTheFrameOfTheHit) {
  ResourceComponent& node = Stand(ResourceType::wood);
  auto effect = [&](const char* name) -> ParticleEffect& {
    auto& e = engine.scene().CreateObject(name, &node.transform()).AddComponent<ParticleEffect>();
    e.loop = false;
    // Shorter than the 0.5 s between strikes, so a burst is over before the next hit and each hit
    // shows as a new play.
    e.duration = 0.15f;
    e.Stop();  // it played on awake
    return e;
  };
  ParticleEffect& chips = effect("Chips");
  ParticleEffect& snow = effect("SnowPuff");
  node.effect = &chips;
  node.puff = &snow;
  Transform& piece = node.parts[0]->transform();
  // The reference points into the model's list of parts; adding another part later could leave it
  // dangling.
  ModelPart& look = node.parts[0]->AddComponent<Model>().parts.emplace_back();
  const glm::quat rest = look.rotation;

  int frames = 0;
  // Ends with the frame of the first hit, so the checks inside cover just the frames before it.
  // The limit of 60 keeps a harvester that never strikes from hanging the test.
  while (strikes.empty() && frames++ < 60) {
    EXPECT_FALSE(chips.isEmitting()) << "nothing before the hit";
    EXPECT_FALSE(snow.isEmitting());
    Run(1.0f / 60.0f);
  }
  ASSERT_EQ(strikes.size(), 1u);
  EXPECT_TRUE(game.Player->Anim->ConsumeTrigger("Cut")) << "the strike's animation starts on this hit";
  EXPECT_TRUE(chips.isEmitting()) << "the chips fly in the hit's own frame";
  EXPECT_TRUE(snow.isEmitting());
  // The count includes the play on awake, so later checks compare with this value and not with 1.
  const uint32_t hits = chips.playCount();

  Run(0.1f);
  // Multiplying by the inverse of the rest pose leaves only the rotation the shake added, whatever
  // pose the part started in.
  EXPECT_GT(glm::angle(look.rotation * glm::inverse(rest)), 0.01f) << "the hit rocks the tree";
  EXPECT_EQ(piece.localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << "its look only: colliders stay put";
  // This step and the last one bracket the second strike at 0.5 s: 0.1 s plus kShakeTime has to
  // end before it, and 0.1 s more has to pass it. The shake time must therefore stay between about
  // 0.3 and 0.4 s for this test to hold.
  Run(ResourceComponent::kShakeTime);
  EXPECT_LT(glm::angle(look.rotation * glm::inverse(rest)), 1e-4f) << "and it settles where it stood";
  EXPECT_EQ(chips.playCount(), hits);
  Run(0.1f);
  EXPECT_EQ(chips.playCount(), hits + 1) << "the next strike throws again";

  node.SetHot();
  const uint32_t snowBefore = snow.playCount();
  // One whole interval, so at least one strike falls on the node after it turned warm.
  Run(0.5f);
  EXPECT_GT(chips.playCount(), hits + 1);
  EXPECT_EQ(snow.playCount(), snowBefore) << "a warm node has no snow to shake off";
}

TEST_F(HarvestTest, OneStrikeHitsEveryNodeInReachEachWithItsOwnSignal) {
  MakePlayer();
  // Both nodes are in reach from the first physics step, so the order in which they enter the
  // list, and with it the order of the signals below, follows from their creation.
  ResourceComponent& first = MakeNode(ResourceType::wood, {0.8f, 0.0f, 0.0f}, "First");
  ResourceComponent& second = MakeNode(ResourceType::stone, {-0.8f, 0.0f, 0.0f}, "Second");
  MakeNode(ResourceType::wood, {5.0f, 0.0f, 0.0f}, "FarAway");
  // Far longer than the run, so exactly one strike takes place.
  Harvester().cd = 10.0f;
  Harvester().PreStart(game.Player->toucher, game, game.Player->Anim, true);
  Run(0.1f);
  ASSERT_EQ(Harvester().reses.size(), 2u);
  ASSERT_EQ(strikes.size(), 2u);
  // The walk goes from the node that came last into reach to the first.
  EXPECT_EQ(strikes[0].node, &second);
  EXPECT_EQ(strikes[1].node, &first);
  // The same game time shows that both signals came from a single Upd.
  EXPECT_EQ(strikes[0].time, strikes[1].time);
  EXPECT_FLOAT_EQ(first.health, 3.0f);
  EXPECT_FLOAT_EQ(second.health, 5.0f);
}

TEST_F(HarvestTest, AWalkingCharacterNeverStrikesNorShowsItsTool) {
  Stand(ResourceType::wood, 0.1f);
  // Thirty intervals pass without a strike, as moving holds it back.
  Run(3.0f, /*move=*/true);
  EXPECT_TRUE(strikes.empty());
  EXPECT_FALSE(Harvester().tool->activeSelf());
  EXPECT_EQ(Harvester().reses.size(), 1u) << "the node is in reach all the same";
  // Half an interval, so just one strike fits in.
  Run(0.05f, /*move=*/false);
  EXPECT_EQ(strikes.size(), 1u) << "standing still strikes at once";
  EXPECT_TRUE(Harvester().tool->activeSelf());
}

TEST_F(HarvestTest, LeavingTheReachTakesTheNodeOutAndHidesTheTool) {
  // With ten seconds between strikes, the emptied list and the hidden tool below cannot be the
  // work of a next strike; leaving the reach does it by itself. A dead node, in contrast, stays
  // listed until the next strike.
  Stand(ResourceType::wood, 10.0f);
  Run(0.1f);
  ASSERT_EQ(strikes.size(), 1u);
  game.Player->transform().SetPosition({10.0f, 0.0f, 0.0f});
  Run(0.1f);
  EXPECT_TRUE(Harvester().reses.empty());
  EXPECT_FALSE(Harvester().tool->activeSelf());
}

TEST_F(HarvestTest, ADeadNodeComesBackAfterItsColdRespawnTimeAndIsInReachAgain) {
  ResourceComponent& node = Stand(ResourceType::wheat, 0.5f);
  Run(0.75f);
  ASSERT_TRUE(node.dead);
  // The signal goes out in the same Upd that kills the node, so the last recorded time is the time
  // of death.
  const double death = strikes.back().time;
  Harvester().damage = 0;  // strikes go on but harm nothing, so the node stays alive once back
  // RunUntil moves in steps of 0.1 s and may overshoot by almost one of them. The margin of 0.2 s
  // on both sides keeps the checks on the right side of the respawn.
  RunUntil(death + resources.cornRespawnTime - 0.2);
  EXPECT_TRUE(node.dead);
  EXPECT_TRUE(Harvester().reses.empty()) << "the dead node left the reach at the next strike";
  const size_t before = strikes.size();
  RunUntil(death + resources.cornRespawnTime + 0.2);
  EXPECT_FALSE(node.dead);
  EXPECT_TRUE(node.parts[0]->activeSelf() && node.parts[1]->activeSelf());
  EXPECT_EQ(node.resourcesCount, 1);
  // Its collider came back on: the player still standing there touches it anew and strikes it.
  EXPECT_EQ(Harvester().reses.size(), 1u);
  // Strikes that do no damage still send their signal, so a growing count proves that the node is
  // being hit again.
  EXPECT_GT(strikes.size(), before);
}

TEST_F(HarvestTest, ADeadNodeThatBecomesHotComesBackAtOnceWhileItsColdTimerStillRuns) {
  ResourceComponent& node = Stand(ResourceType::wood, 0.5f);
  // Enough for the four strikes that fell a tree, and short of a fifth.
  Run(1.75f);
  ASSERT_TRUE(node.dead);
  const double firstDeath = strikes.back().time;
  node.SetHot();
  EXPECT_FALSE(node.dead);
  EXPECT_FLOAT_EQ(node.health, node.healthMax);
  EXPECT_EQ(node.resourcesCount, node.resourcesCountMax);
  EXPECT_FALSE(node.parts[0]->activeSelf() || node.parts[1]->activeSelf());
  EXPECT_TRUE(node.partsHot[0]->activeSelf());
  EXPECT_EQ(node.transform().localScale(), glm::vec3(0.0f)) << "it pops in from nothing";
  // A quarter of a second into the pop, where the scale overshoots. The harvester is not driven
  // here, so the node keeps its full health until the next Run.
  Frames(15);
  EXPECT_GT(node.transform().localScale().x, 1.0f) << "past its size on the way up";
  Frames(30);
  EXPECT_EQ(node.transform().localScale(), node.startScale);

  // Killed again while hot: the first death's cold timer brings it back long before the hot one.
  strikes.clear();
  // The fourth strike kills the node, and the one after it sends no signal, so the count stays at
  // four although the run is long enough for a fifth.
  Run(2.25f);
  ASSERT_EQ(strikes.size(), 4u);
  ASSERT_TRUE(node.dead);
  Harvester().damage = 0;
  // Measured from the first death, not from the one just recorded.
  RunUntil(firstDeath + resources.woodRespawnTime - 0.2);
  EXPECT_TRUE(node.dead);
  RunUntil(firstDeath + resources.woodRespawnTime + 0.2);
  EXPECT_FALSE(node.dead);
  EXPECT_FALSE(node.parts[0]->activeSelf()) << "it comes back with the warm look";
  EXPECT_TRUE(node.partsHot[0]->activeSelf());
}

TEST_F(HarvestTest, AHotNodeRespawnsOnTheHotTimetable) {
  ResourceComponent& node = Stand(ResourceType::stone, 0.5f);
  node.SetHot();
  // Six strikes half a second apart fell the stone, the last at about 2.5 s, which leaves time for
  // the contact to be made anew after the pop from zero scale.
  Run(3.0f);
  ASSERT_TRUE(node.dead);
  const double death = strikes.back().time;
  Harvester().damage = 0;
  // Needs a warm respawn time more than a second longer than the cold one; a configuration without
  // that gap would fail here.
  RunUntil(death + resources.stoneRespawnTime + 1.0);
  EXPECT_TRUE(node.dead) << "the cold respawn time does not apply any more";
  RunUntil(death + resources.stoneRespawnTimeInHot - 0.2);
  EXPECT_TRUE(node.dead);
  RunUntil(death + resources.stoneRespawnTimeInHot + 0.2);
  EXPECT_FALSE(node.dead);
}

TEST_F(HarvestTest, AColdHotOnlyNodeLeavesTheReachAtTheNextStrikeUntilANewContact) {
  ResourceComponent& node = Stand(ResourceType::stone, 0.5f);
  // The contact has no regard for this flag: the node still enters the list and is only turned
  // away when a strike finds it unavailable.
  node.hotOnly = true;
  Run(1.0f);
  EXPECT_TRUE(strikes.empty());
  EXPECT_TRUE(Harvester().reses.empty());
  EXPECT_FALSE(Harvester().tool->activeSelf());
  // Becoming hot pops the node in from zero scale, which is a new contact for whoever stands there.
  node.SetHot();
  Run(1.0f);
  EXPECT_FALSE(strikes.empty());
  EXPECT_EQ(Harvester().reses.size(), 1u);
}

TEST_F(HarvestTest, ScenerySwapsToItsWarmModelAndTurnsItsNodesHot) {
  GameObject& scenery = engine.scene().CreateObject("Pine");
  scenery.transform().SetLocalScale(glm::vec3(1.2f));
  auto& env = scenery.AddComponent<OutsideEnviromentComponent>();
  env.model = &engine.scene().CreateObject("Snowy", &scenery.transform()).transform();
  env.modelHot = &engine.scene().CreateObject("Green", &scenery.transform()).transform();
  ResourceComponent& node = MakeNode(ResourceType::wood, {0.0f, 0.0f, 0.0f}, "PineNode");
  // The scenery holds no list of its nodes. Being its child is what lets SetHot reach this one.
  node.transform().SetParent(&scenery.transform());
  Frames(1);
  EXPECT_FALSE(env.modelHot->gameObject().activeSelf()) << "hidden at the first frame";

  env.SetHot();
  EXPECT_TRUE(node.hot);
  EXPECT_TRUE(env.modelHot->gameObject().activeSelf());
  EXPECT_EQ(env.modelHot->localScale(), glm::vec3(0.0f));
  // Two and a half seconds, so both the shrinking and the growing are over and the final scales
  // can be compared exactly.
  Frames(150);  // the cold model shrinks within 2 s
  EXPECT_FALSE(env.model->gameObject().activeSelf());
  EXPECT_EQ(env.modelHot->localScale(), glm::vec3(1.25f));
  EXPECT_EQ(scenery.transform().localScale(), glm::vec3(1.0f)) << "the piece settles at scale 1";
  env.SetHot();  // a second warm area changes nothing
  EXPECT_EQ(scenery.transform().localScale(), glm::vec3(1.0f));
}

// Each test calls Init itself, so it can still change the level or start capturing the log before
// the system reads them.
class ResourcesSystemTest : public GatheringScene {
 protected:
  // A level holding one node of each kind, not yet set up.
  void SetUp() override {
    GatheringScene::SetUp();
    GameObject& level = engine.scene().CreateObject("Level_1");
    auto& component = level.AddComponent<LevelComponent>();
    for (ResourceType type : {ResourceType::wood, ResourceType::stone, ResourceType::wheat}) {
      GameObject& g = engine.scene().CreateObject(EnumName(type), &level.transform());
      g.transform().SetPosition({static_cast<float>(type) * 4.0f, 0.0f, 0.0f});
      auto& node = g.AddComponent<ResourceComponent>();
      node.type = type;
      component.reses.push_back(&node);
    }
    game.level = &component;
    // These differ from the defaults and each belongs to another kind, so a system that mixed up
    // the kinds or ignored the configuration would show.
    resources.woodHealth = 5;
    resources.stoneResesCount = 8;
    resources.cornRespawnTimeInHot = 12;
    // Wood alone gets a template; the test of a missing one relies on stone having none.
    MakeItemTemplate(ResourceType::wood, 1);
    system = &engine.scene().CreateObject("Resources").AddComponent<ResourcesSystem>();
  }
  // Works only while the list is filled in the order of the enum's values, wood as 1 at index 0 up
  // to wheat as 3 at index 2. Additions have to go at the end.
  ResourceComponent& NodeOf(ResourceType type) { return *game.level->reses[static_cast<size_t>(type) - 1]; }
  ResourcesSystem* system = nullptr;
};

TEST_F(ResourcesSystemTest, SetsUpEveryNodeFromItsKindsConfigurationAndRegistersIt) {
  Init(*system);
  ASSERT_EQ(game.dictTransRes.size(), 3u);
  for (ResourceComponent* node : game.level->reses) EXPECT_EQ(game.dictTransRes.Find(&node->transform()), node);
  EXPECT_FLOAT_EQ(NodeOf(ResourceType::wood).healthMax, 5.0f);
  EXPECT_EQ(NodeOf(ResourceType::wood).resourcesCountMax, resources.woodResesCount);
  EXPECT_EQ(NodeOf(ResourceType::stone).resourcesCount, 8);
  EXPECT_FLOAT_EQ(NodeOf(ResourceType::stone).ressurectTime, resources.stoneRespawnTime);
  EXPECT_FLOAT_EQ(NodeOf(ResourceType::wheat).ressurectTimeHot, 12.0f);
  EXPECT_FLOAT_EQ(NodeOf(ResourceType::wheat).healthMax, resources.cornHealth);
}

TEST_F(ResourcesSystemTest, AStrikeDropsThatManyItemsByTheNodeAndNoneForZero) {
  Init(*system);
  ResourceComponent& tree = NodeOf(ResourceType::wood);
  Signals::Get<SignalHarvest>().Dispatch(&tree, 0);
  EXPECT_TRUE(game.dictTransDropped.empty());
  Signals::Get<SignalHarvest>().Dispatch(&tree, 3);
  ASSERT_EQ(game.dictTransDropped.size(), 3u);
  for (auto& [transform, item] : game.dictTransDropped) {
    EXPECT_EQ(item->type, ResourceType::wood);
    EXPECT_TRUE(item->gameObject().activeInHierarchy());
    EXPECT_EQ(transform->position(), tree.transform().position()) << "each starts at the node";
  }
  // Just over a second at 60 frames per second, by which time the items have finished scattering
  // and lie 1.5 from the node.
  Frames(61);
  for (auto& [transform, item] : game.dictTransDropped)
    EXPECT_NEAR(glm::length(transform->position() - tree.transform().position()), 1.5f, 1e-4f);
}

TEST_F(ResourcesSystemTest, ADropWithoutATemplateIsReportedAndNothingAppears) {
  Init(*system);
  LogCapture log;
  Signals::Get<SignalHarvest>().Dispatch(&NodeOf(ResourceType::stone), 3);
  EXPECT_TRUE(game.dictTransDropped.empty());
  EXPECT_TRUE(log.Contains("no template of type stone", LogLevel::Error));
}

TEST_F(ResourcesSystemTest, ANodeListedTwiceIsReportedOnceAndSetUpOnce) {
  game.level->reses.push_back(&NodeOf(ResourceType::wood));
  // Capturing starts before Init, because the duplicate is reported while OnInit walks the list.
  LogCapture log;
  Init(*system);
  EXPECT_EQ(game.dictTransRes.size(), 3u);
  EXPECT_TRUE(log.Contains("'wood' is listed twice", LogLevel::Error));
}

}  // namespace
}  // namespace gathering_test
