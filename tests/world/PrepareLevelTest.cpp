// The level tool: a level template is prepared and written back in its own shape, the same for
// the same seed; bad names and unfit templates are refused with the file left alone.
#include "app/PrepareLevel.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "engine/content/Content.h"
#include "player/GatheringTypes.h"
#include "player/OutsideEnviromentComponent.h"
#include "player/ResourceComponent.h"
#include "support/TempFolder.h"
#include "world/LevelComponent.h"
#include "world/WorldTypes.h"

namespace world_test {
namespace {

// Warm starts active, so finding it hidden later is the tool's work. The reference uses the
// template's own root name and must still resolve in instances called Near and Far.
constexpr const char* kTree = R"({
  "name": "Tree",
  "components": [{"type": "ResourceComponent", "partsHot": [{"ref": "Tree/Warm"}]}],
  "children": [{"name": "Warm"}]
})";

// Two trees out of distance order, a sapling that starts hidden, scenery of which one piece is
// fixed and one starts hidden.
constexpr const char* kLevel = R"({
  "name": "Level_9",
  "components": [{"type": "LevelComponent"}],
  "children": [
    {"template": "templates/Tree.json", "name": "Far", "position": [0, 0, 20],
     "override": [{"type": "ResourceComponent", "dist": 20}]},
    {"template": "templates/Tree.json", "name": "Near", "position": [0, 0, 2],
     "override": [{"type": "ResourceComponent", "dist": 2}]},
    {"template": "templates/Tree.json", "name": "Sapling", "active": false},
    {"name": "Rock", "components": [{"type": "OutsideEnviromentComponent"}]},
    {"name": "Fence", "scale": [2, 2, 2], "components": [{"type": "OutsideEnviromentComponent", "fix": true}]},
    {"name": "Hidden", "active": false, "components": [{"type": "OutsideEnviromentComponent"}]}
  ]
})";

class PrepareLevelTest : public ::testing::Test {
 protected:
  TempFolder folder;

  void SetUp() override {
    // Templates name their components by type string, so the types must be registered before any
    // content is read; an unknown name makes a template unfit, as the Broken case below shows.
    RegisterEngineTypes();
    RegisterGatheringTypes();
    RegisterWorldTypes();
    folder.Write("templates/Tree.json", kTree);
    folder.Write("levels/Level_9.json", kLevel);
  }

  // Every call builds a new engine, so neither loaded templates nor the state of the random
  // numbers carry over from one run to the next. The result is 0 when the level was written and 2
  // when it was refused.
  int Prepare(const std::string& name, uint32_t seed = 7) {
    EngineSettings settings;
    settings.seed = seed;
    Engine engine(settings);
    engine.System<Content>().SetRoot(folder.root());
    return PrepareLevel(engine, name);
  }
};

// A null entry becomes "(null)" in the list, so it shows up as a readable mismatch instead of a
// crash.
template <class T>
std::vector<std::string> Names(const std::vector<T*>& components) {
  std::vector<std::string> out;
  for (const T* c : components) out.push_back(c ? c->gameObject().name : "(null)");
  return out;
}

TEST_F(PrepareLevelTest, WritesTheLevelBackPrepared) {
  ASSERT_EQ(Prepare("Level_9"), 0);

  const std::string written = folder.Read("levels/Level_9.json");
  EXPECT_NE(written.find(R"("template": "templates/Tree.json")"), std::string::npos)
      << "the trees stay instances of their template:\n"
      << written;
  // The result is read through a second engine, so the checks see what the file holds and not what
  // the tool had in memory.
  Engine engine;
  engine.System<Content>().SetRoot(folder.root());
  GameObject& level = engine.System<Content>().Template("levels/Level_9.json");
  auto* root = level.GetComponent<LevelComponent>();
  ASSERT_NE(root, nullptr);
  // The file lists Far with dist 20 before Near with dist 2, so the order proves the sorting, and
  // the inactive Sapling is left out. The outdoor list below differs: it keeps the file's order
  // and includes the inactive Hidden.
  EXPECT_EQ(Names(root->reses), (std::vector<std::string>{"Near", "Far"})) << "active nodes, nearest first";
  EXPECT_EQ(Names(root->enviroments), (std::vector<std::string>{"Rock", "Fence", "Hidden"}));
  for (const ResourceComponent* node : root->reses)
    EXPECT_FALSE(node->partsHot.at(0)->activeSelf()) << node->gameObject().name << "'s warm model is hidden";

  // The fence's scale of 2 lies outside the 0.8 to 1.25 given to the others, so any rescaling
  // would show.
  EXPECT_EQ(level.transform().Find("Fence")->localScale(), glm::vec3(2.0f)) << "a fixed object is left alone";
  // Both objects must be scaled evenly on all axes and turned about the vertical axis only, so
  // they stay upright. Hidden is in the loop because an inactive object is varied too.
  for (const char* name : {"Rock", "Hidden"}) {
    Transform& t = *level.transform().Find(name);
    const glm::vec3 scale = t.localScale();
    EXPECT_EQ(scale.x, scale.y);
    EXPECT_EQ(scale.x, scale.z);
    EXPECT_GE(scale.x, 0.8f);
    EXPECT_LE(scale.x, 1.25f);
    EXPECT_NE(t.localRotation(), glm::quat(1, 0, 0, 0)) << name << " is turned";
    EXPECT_NEAR(t.localEulerAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(t.localEulerAngles().z, 0.0f, 1e-3f);
  }
}

TEST_F(PrepareLevelTest, OneSeedWritesOneFile) {
  ASSERT_EQ(Prepare("Level_9", 7), 0);
  const std::string first = folder.Read("levels/Level_9.json");
  // The unprepared level is put back before each further run. Otherwise the tool would start from
  // its own output, and a difference could come from the input instead of the seed.
  folder.Write("levels/Level_9.json", kLevel);
  ASSERT_EQ(Prepare("Level_9", 7), 0);
  EXPECT_EQ(folder.Read("levels/Level_9.json"), first);
  folder.Write("levels/Level_9.json", kLevel);
  ASSERT_EQ(Prepare("Level_9", 8), 0);
  EXPECT_NE(folder.Read("levels/Level_9.json"), first);
}

TEST_F(PrepareLevelTest, RefusesWhatItCannotPrepareAndLeavesTheFileAlone) {
  // Plain loads but has no LevelComponent on its root, while Broken already fails on its component
  // type, so the two are refused for different reasons.
  folder.Write("levels/Plain.json", R"({"name": "Plain"})");
  folder.Write("levels/Broken.json", R"({"name": "Broken", "components": [{"type": "NoSuchComponent"}]})");
  struct Case {
    const char* name;
    const char* logged;
  };
  // Level_404 is a proper name without a file. The path with ".." would lead from the levels
  // folder to an existing template, so it has to be refused for its name alone.
  for (const Case& c : {Case{"Level_404", "no level template 'levels/Level_404.json'"},
                        Case{"../templates/Tree", "is not a level name"}, Case{"", "is not a level name"},
                        Case{"Plain", "root has no LevelComponent"}, Case{"Broken", "NoSuchComponent"}}) {
    SCOPED_TRACE(c.name);
    // The capture is created anew for each case, so a message logged by an earlier case can't
    // satisfy a later one.
    LogCapture log;
    EXPECT_EQ(Prepare(c.name), 2);
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
  }
  // The text is compared character by character, so even writing the same content back in another
  // layout would fail.
  EXPECT_EQ(folder.Read("templates/Tree.json"), kTree);
  EXPECT_EQ(folder.Read("levels/Plain.json"), R"({"name": "Plain"})");
}

}  // namespace
}  // namespace world_test
