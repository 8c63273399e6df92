// The shipped content as a whole: every level and template file loads, scene 0 loads and starts
// the game without an error, and each level's layout keeps the promises play relies on (its
// prepared lists are current, everything stands on the ground, the start is clear, and the first
// campfire's price grows within a few steps of the start).
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/CampFireConfig.h"
#include "data/GameData.h"
#include "data/ResourcesConfig.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/Bootstrap.h"
#include "player/InventoryScreen.h"
#include "player/OutsideEnviromentComponent.h"
#include "player/PlayerComponent.h"
#include "player/ResourceComponent.h"
#include "player/StorageComponent.h"
#include "support/ContentFixture.h"
#include "support/GameRun.h"
#include "support/PrintCase.h"
#include "world/LevelComponent.h"

namespace e2e_test {

using test_support::FlatDistance;
using test_support::GameRun;
using test_support::kFrameTime;

namespace {

// Heights are dropped before measuring, so (0, 7, 0) and (3, 1, 4) are 5 apart. Inside this
// namespace it hides the helper of the same name brought in above.
float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

using ContentFiles = ShippedContentTest;

TEST_F(ContentFiles, EveryLevelAndTemplateLoads) {
  std::vector<std::string> files = ShippedFiles("templates");
  const std::vector<std::string> levels = ShippedFiles("levels");
  // The comparison is exact, order included, so a new level file fails here until it is added to
  // this list. A mismatch does not stop the test: the files found are still loaded below.
  EXPECT_EQ(levels, (std::vector<std::string>{"levels/Level_1.json", "levels/Level_2.json"}));
  files.insert(files.end(), levels.begin(), levels.end());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    // Catching inside the loop reports a broken file under its own name and goes on to the next,
    // so one run lists every file that throws ContentError.
    try {
      content.Template(file);
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST(GameScene, StartsWithoutAnErrorAndWiresTheHud) {
  // The capture has to be constructed before the run, because the scene is loaded and started
  // while the run is being built. Declared the other way round, it would miss those lines.
  LogCapture log;
  GameRun run;
  for (const auto& line : log.lines())
    EXPECT_LT(line.level, LogLevel::Warning) << "logged while starting: " << line.text;
  EXPECT_TRUE(run.bootstrap().gameStarted());
  EXPECT_EQ(run.bootstrap().GetCurrentGamestateID(), Tarvel::GameStateID::Game);
  EXPECT_EQ(run.game().level->gameObject().name, "Level_1") << "a new player starts in the first level";
  EXPECT_TRUE(run.game().cam) << "the camera rig follows the character";
  EXPECT_TRUE(run.game().storage);
  EXPECT_EQ(run.game().dictTypeDropped.size(), 5u) << "every resource type drops as an item";
  // The two sizes match only when no listed node was left out of the lookup table during start-up.
  EXPECT_EQ(run.game().dictTransRes.size(), run.game().level->reses.size()) << "every node is set up for contacts";

  // The HUD is open with the game state, its counters read the new player's empty bag, and the
  // joystick and the finish panel wait out of sight.
  auto* inventory = run.engine().scene().FindObjectOfType<InventoryScreen>(true);
  ASSERT_NE(inventory, nullptr);
  EXPECT_TRUE(inventory->gameObject().activeInHierarchy());
  ASSERT_TRUE(inventory->inventoryCounter);
  EXPECT_EQ(inventory->inventoryCounter->text, "0/10");
  ASSERT_EQ(inventory->resesFrames.size(), 5u) << "one frame per resource type";
  EXPECT_TRUE(inventory->resesFrames[0]->activeSelf()) << "money is always shown";
  EXPECT_FALSE(inventory->resesFrames[1]->activeSelf()) << "no wood yet";
  // This cue is hidden by a scale of zero rather than by being switched off, so checking whether
  // its object is active would prove nothing.
  EXPECT_EQ(inventory->frameText->localScale(), glm::vec3(0.0f)) << "the full-bag cue is hidden";
  for (const char* name : {"JoystickBase", "WinPanel", "FailPanel"}) {
    // These objects are expected to be inactive, so the lookup has to include inactive ones;
    // otherwise a correctly hidden panel could not be told from a missing one.
    GameObject* object = run.engine().scene().FindIncludingInactive(name);
    ASSERT_NE(object, nullptr) << name;
    EXPECT_FALSE(object->activeInHierarchy()) << name;
  }
}

// ---- the layout of each level ----------------------------------------------------------------

class LevelLayout : public ContentFiles, public ::testing::WithParamInterface<const char*> {
 protected:
  // Turns the test parameter into a content path: "Level_1" becomes "levels/Level_1.json". The
  // result is the template itself, not a copy placed in a scene. Tests call this several times and
  // compare component pointers between calls, which relies on getting the same object back each
  // time.
  GameObject& Level() { return content.Template(std::string("levels/") + GetParam() + ".json"); }
  template <class T>
  std::vector<T*> All(bool includeInactive = true) {
    return Level().GetComponentsInChildren<T>(includeInactive);
  }
  // Half the ground's width along x, which callers also use as the limit along z, so the ground is
  // taken to be square. The check is an EXPECT because a fatal assertion cannot be used in a
  // function that returns a value. Without a ground the result is 0, and the caller's own
  // assertion then stops the test.
  float Half() {
    auto* ground = Level().transform().Find("Ground");
    EXPECT_NE(ground, nullptr) << "the level has its ground";
    return ground ? ground->gameObject().GetComponent<BoxCollider>()->size.x / 2.0f : 0.0f;
  }
};

TEST_P(LevelLayout, ItsPreparedListsAreCurrent) {
  auto* root = Level().GetComponent<LevelComponent>();
  ASSERT_NE(root, nullptr);
  // Only active nodes are collected here, while the scenery on the next line includes inactive
  // objects through the default argument.
  std::vector<ResourceComponent*> nodes = All<ResourceComponent>(false);
  std::vector<OutsideEnviromentComponent*> scenery = All<OutsideEnviromentComponent>();
  // Comparing as sets leaves order out of this check, so a failure here means a node is missing
  // from the list or no longer in the level. Order is checked separately below.
  EXPECT_EQ(std::set<ResourceComponent*>(root->reses.begin(), root->reses.end()),
            std::set<ResourceComponent*>(nodes.begin(), nodes.end()))
      << "rerun scripts/make_levels.py with --frostfire, or frostfire --prepare-level " << GetParam();
  EXPECT_EQ(root->enviroments.size(), scenery.size());
  // The comparison is strict, so ties are allowed: distances 2, 5, 5 pass and 5, 2 fail. It reads
  // the stored distances and does not measure them again.
  EXPECT_TRUE(std::is_sorted(root->reses.begin(), root->reses.end(),
                             [](auto* a, auto* b) { return a->dist < b->dist; }))
      << "the nodes are ordered nearest to the house first";
  for (ResourceComponent* node : nodes) {
    SCOPED_TRACE(node->gameObject().name);
    EXPECT_FALSE(node->parts.empty());
    EXPECT_FALSE(node->partsHot.empty()) << "any node may turn warm";
    for (auto& piece : node->partsHot) EXPECT_FALSE(piece->activeSelf()) << "the warm look starts hidden";
    EXPECT_TRUE(node->collider && node->collider->isTrigger) << "the node's reach is a trigger";
  }
}

TEST_P(LevelLayout, EverythingStandsOnTheGroundInsideTheWalls) {
  const float half = Half();
  ASSERT_GT(half, 10.0f);
  // Walks exactly two steps down: the root's children are groups such as Buildings and Bounds, and
  // their children are the placed objects. Anything nested deeper is not checked.
  for (Transform* child : Level().transform().children()) {
    for (Transform* placed : child->children()) {
      SCOPED_TRACE(placed->gameObject().name);
      const glm::vec3 p = placed->position();
      if (child->gameObject().name == "Bounds") continue;  // the walls stand just outside
      // The limit applies to the object's position, not its outline, and the margin of 1 keeps it
      // off the edge. On a ground 60 wide, half is 30 and x must lie strictly between -29 and 29.
      EXPECT_LT(std::abs(p.x), half - 1.0f);
      EXPECT_LT(std::abs(p.z), half - 1.0f);
      EXPECT_NEAR(p.y, 0.0f, 0.1f);
    }
  }
}

TEST_P(LevelLayout, HasTheSettlementsNamedPlaces) {
  for (const char* name : {"CampFire_1", "CampFire_2", "CampFire_3", "CampFire_4", "House", "Trader", "Upgrades",
                           "Oven", "Storage"})
    EXPECT_NE(Level().transform().Find(std::string("Buildings/") + name), nullptr) << name;
  EXPECT_EQ(All<StorageComponent>().size(), 1u);
  EXPECT_EQ(All<PlayerComponent>().size(), 1u);
  for (ResourceType type : {ResourceType::wood, ResourceType::stone, ResourceType::wheat}) {
    auto nodes = All<ResourceComponent>(false);
    // Strictly more than 5, so each of the three types needs at least six active nodes.
    EXPECT_GT(std::count_if(nodes.begin(), nodes.end(), [&](auto* n) { return n->type == type; }), 5)
        << EnumName(type);
  }
}

TEST_P(LevelLayout, NodesStandApartAndClearOfTheBuildings) {
  std::vector<ResourceComponent*> nodes = All<ResourceComponent>(false);
  // Starting the inner index at i + 1 visits each pair once and never compares a node with itself.
  for (size_t i = 0; i < nodes.size(); ++i)
    for (size_t k = i + 1; k < nodes.size(); ++k)
      EXPECT_GE(FlatDistance(nodes[i]->transform().position(), nodes[k]->transform().position()), 1.6f)
          << nodes[i]->gameObject().name << " and " << nodes[k]->gameObject().name << " grow into each other";
  struct Clearance {
    const char* building;
    float radius;  // from the building's centre: its footprint and room to walk round it
  };
  // Radii are measured to a node's position, not its edge. The house has the largest, so a tree 5
  // units from its centre fails there but would pass beside a campfire.
  for (const Clearance& c : {Clearance{"CampFire_1", 3.0f}, Clearance{"CampFire_2", 3.0f}, Clearance{"CampFire_3", 3.0f},
                             Clearance{"CampFire_4", 3.0f}, Clearance{"House", 5.5f}, Clearance{"Trader", 3.0f},
                             Clearance{"Upgrades", 3.0f}, Clearance{"Oven", 2.5f}, Clearance{"Storage", 2.5f}}) {
    const glm::vec3 at = Level().transform().Find(std::string("Buildings/") + c.building)->position();
    for (ResourceComponent* node : nodes)
      EXPECT_GE(FlatDistance(node->transform().position(), at), c.radius)
          << node->gameObject().name << " stands in the way of " << c.building;
  }
}

TEST_P(LevelLayout, TheFirstCampfiresPriceGrowsNearTheStart) {
  // Using at() makes a level without a character fail with an exception instead of reading past
  // the end of an empty list.
  const glm::vec3 start = All<PlayerComponent>().at(0)->transform().position();
  const glm::vec3 fire = Level().transform().Find("Buildings/CampFire_1")->position();
  EXPECT_LT(FlatDistance(start, fire), 8.0f) << "the first campfire is in view at the start";
  auto& campfire = content.Asset<CampFireConfig>("config/CampFire_1.json");
  auto& resources = content.Asset<ResourcesConfig>("config/ResourcesConfig.json");
  // This has to stop the test, because the second entry is read just below.
  ASSERT_GE(campfire.levels.size(), 2u);
  // Level 1 is given at the start; the first price paid is that of level 2.
  const int wanted = campfire.levels[1].wood;
  int nearby = 0;
  // Starts far beyond any real distance, so a level with no wood at all fails the nearest-tree
  // check below.
  float nearest = 1e9f;
  for (ResourceComponent* node : All<ResourceComponent>(false)) {
    if (node->type != ResourceType::wood) continue;
    const float d = FlatDistance(node->transform().position(), start);
    nearest = std::min(nearest, d);
    // Adds up the wood, not the trees. If a tree gave 3 and the price were 10, 20 wood would be
    // needed, so seven trees (21) within 12 units would pass and six (18) would not.
    if (d < 12.0f) nearby += resources.woodResesCount;
  }
  EXPECT_LT(nearest, 6.0f);
  EXPECT_GE(nearby, 2 * wanted) << "twice the first price in wood grows within 12 units of the start";
}

TEST_P(LevelLayout, TheCharacterStartsClearOfEverySolid) {
  // The level's copy in a live scene, so that its colliders are in the physics world.
  GameObject& level = engine.Instantiate(Level());
  engine.Tick(kFrameTime);
  // Read from the copy in the scene, not from the template, so that the start and the colliders
  // belong to the same level object.
  const glm::vec3 start = level.GetComponentInChildren<PlayerComponent>()->transform().position();
  // The centre is 1.6 up and the radius 1.5, so the sphere spans heights 0.1 to 3.1 above the
  // start. That gap at the bottom keeps a flat ground at the character's feet from counting as an
  // obstacle.
  for (Collider* hit : engine.System<PhysicsWorld>().OverlapSphere(start + glm::vec3(0, 1.6f, 0), 1.5f,
                                                                   QueryTarget::Solids)) {
    // The character's own colliders lie inside the sphere. Searching up through the parents also
    // skips those on its child objects.
    if (hit->gameObject().GetComponentInParent<PlayerComponent>()) continue;
    ADD_FAILURE() << "'" << hit->gameObject().name << "' stands within 1.5 units of the start";
  }
}

// Runs every layout test once per level. The values are file names without folder or extension,
// and a new level needs an entry here as well as in the expected file list at the top.
INSTANTIATE_TEST_SUITE_P(Shipped, LevelLayout, ::testing::Values("Level_1", "Level_2"), test_support::CaseName());

}  // namespace
}  // namespace e2e_test
