// FinalizeLoading as a whole: the signal bus cleared before anyone subscribes, then every
// finishing step run on the spawned level (level, storage and character bound into GameData, a
// fresh record completed on the first launch, the dropped templates by type, the button
// materials), and a step's content error leaving the others running. Each step's own cases are
// in the tests of its folder.
#include "app/FinalizeLoading.h"

#include <gtest/gtest.h>

#include "WorldScene.h"
#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/graphics/Material.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "player/DroppedResourceComponent.h"
#include "player/HarvesterComponent.h"
#include "player/OutsideEnviromentComponent.h"
#include "player/PlayerComponent.h"
#include "player/StorageComponent.h"
#include "player/TriggerListenerComponent.h"
#include "world/GameCamera.h"
#include "world/LevelComponent.h"
#include "world/LevelSpawner.h"
#include "world/SignalShowObject.h"

namespace world_test {
namespace {

// A level with three outdoor objects, listed in an order of its own; dropped-item templates of
// wood and stone; a player character; a storage pile that starts hidden.
class FinalizeLoadingTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so standing before world is what keeps this material
  // alive while the scene's images still point to it.
  Material gray;  // the shared grey UI material; outlives the scene
  WorldScene world;
  // These pointers are filled in SetUp and own nothing. The tests compare them with what the
  // finishing steps bind into GameData.
  FinalizeLoading* finalize = nullptr;
  PlayerComponent* character = nullptr;
  StorageComponent* storage = nullptr;

  void SetUp() override {
    // The level file is written first and then edited in place, so the text replaced below has to
    // match what WriteLevel produces.
    world.WriteLevel(1, R"(
      {"name": "Rock", "components": [{"type": "OutsideEnviromentComponent"}]},
      {"name": "Bush", "components": [{"type": "OutsideEnviromentComponent"}]},
      {"name": "Stump", "components": [{"type": "OutsideEnviromentComponent"}]})");
    // The tool's order, not the hierarchy's: finalisation keeps it.
    world.folder.Write("levels/Level_1.json", Replace(world.folder.Read("levels/Level_1.json"),
                                                      R"({"type": "LevelComponent"})",
                                                      R"({"type": "LevelComponent", "enviroments": [
                                                         {"ref": "Level_1/Stump"}, {"ref": "Level_1/Rock"},
                                                         {"ref": "Level_1/Bush"}]})"));
    WriteDropped("wood");
    WriteDropped("stone");
    // The spawner is added before the finishing step, which can only bind a level that is already
    // in the scene.
    world.AddSystem<LevelSpawner>("LevelSpawner");
    finalize = &world.AddSystem<FinalizeLoading>("FinalizeLoading");

    // The character is wired by hand, but GameData.Player is not set here, so finding it there
    // after Start shows that finalisation bound it.
    GameObject& body = world.engine().scene().CreateObject("Player");
    character = &body.AddComponent<PlayerComponent>();
    character->Char = &body.AddComponent<CharacterController>();
    character->harvester = &body.AddComponent<HarvesterComponent>();
    character->toucher =
        &world.engine().scene().CreateObject("Reach", &body.transform()).AddComponent<TriggerListenerComponent>();
    GameObject& pile = world.engine().scene().CreateObject("Storage");
    storage = &pile.AddComponent<StorageComponent>();
    // The pile is switched off only after its component is added, so a search limited to active
    // objects would miss the storage.
    pile.SetActive(false);
  }

  // For "wood" this writes templates/Dropped_wood.json, a single object named Dropped_wood whose
  // component has resourceType "wood".
  void WriteDropped(const std::string& type) {
    world.folder.Write("templates/Dropped_" + type + ".json",
                       R"({"name": "Dropped_)" + type +
                           R"(", "components": [{"type": "DroppedResourceComponent", "resourceType": ")" + type +
                           R"("}]})");
  }
  // The tests compare the results of separate calls by identity, so they rely on one path giving
  // the same template component every time.
  DroppedResourceComponent* Dropped(const std::string& type) {
    return world.content().Template("templates/Dropped_" + type + ".json").GetComponent<DroppedResourceComponent>();
  }
  // Only the first match is replaced. If the text isn't found, find gives npos and replace throws
  // std::out_of_range, so a fixture that has drifted stops the test instead of passing unedited.
  // The text is taken by value, so the caller's string stays as it was.
  static std::string Replace(std::string text, const std::string& what, const std::string& with) {
    text.replace(text.find(what), what.size(), with);
    return text;
  }
};

TEST_F(FinalizeLoadingTest, AFirstLaunchCompletesTheFreshRecord) {
  // The templates must be in the config before Start, because the finishing steps run inside it.
  world.scene.config.droppedResources = {Dropped("wood"), Dropped("stone")};
  world.Start();

  const PlayerData& p = world.player();
  // The flag is true once the record has been completed; the next test sets it beforehand to stand
  // for a later launch.
  EXPECT_TRUE(p.FirstLaunch);
  EXPECT_TRUE(p.VibroOn);
  EXPECT_TRUE(p.SoundOn);
  EXPECT_TRUE(p.MusicOn);
  EXPECT_TRUE(p.Ads);
  // The resource table gets a zero entry for the type of each configured template, here wood and
  // stone.
  EXPECT_EQ(p.reses, (std::map<ResourceType, float>{{ResourceType::wood, 0.0f}, {ResourceType::stone, 0.0f}}));
  EXPECT_EQ(world.game().dictTypeDropped,
            (std::map<ResourceType, Ref<DroppedResourceComponent>>{{ResourceType::wood, Dropped("wood")},
                                                                    {ResourceType::stone, Dropped("stone")}}));
}

TEST_F(FinalizeLoadingTest, ALaterLaunchKeepsTheSavedRecord) {
  world.scene.config.droppedResources = {Dropped("wood"), Dropped("stone")};
  // This is the live record, changed before Start, so finalisation meets it as if it had been
  // loaded. FirstLaunch set to true marks it as already completed.
  PlayerData& saved = world.player();
  saved.FirstLaunch = true;
  saved.SoundOn = false;  // the player switched it off
  // Stone is left out although a stone template is configured; if the first-launch step ran again,
  // it would show up as an extra zero entry.
  saved.reses = {{ResourceType::wood, 12.0f}};
  saved.campFires = {std::make_shared<CampFire>(CampFire{2, 3}), nullptr};
  LogCapture log;
  world.Start();
  EXPECT_TRUE(log.Contains("PlayerData.campFires: dropped 1 empty saved record", LogLevel::Warning));

  const PlayerData& p = world.player();
  EXPECT_FALSE(p.SoundOn);
  // The test never sets VibroOn, so false here means the first-launch defaults, which switch it
  // on, were not applied.
  EXPECT_FALSE(p.VibroOn);
  EXPECT_EQ(p.reses, (std::map<ResourceType, float>{{ResourceType::wood, 12.0f}}));
  // This has to be an ASSERT, because the next line dereferences the first entry.
  ASSERT_EQ(p.campFires.size(), 1u) << "an empty saved record is dropped, the others kept";
  EXPECT_EQ(*p.campFires[0], (CampFire{2, 3}));
  EXPECT_EQ(world.game().dictTypeDropped.size(), 2u) << "the templates by type are filled on every launch";
}

TEST_F(FinalizeLoadingTest, BindsTheLevelTheStorageAndTheCharacter) {
  world.Start();

  GameData& game = world.game();
  ASSERT_TRUE(game.level);
  EXPECT_EQ(game.level->gameObject().name, "Level_1");
  std::vector<std::string> outdoor;
  // The table is walked in the order of registration, and each key must be the transform of the
  // very object it maps to. The expected order is that of the level's list, not the order of the
  // children in the file.
  for (const auto& [transform, env] : game.dictTransOutsideEnv) {
    EXPECT_EQ(&env->transform(), transform);
    outdoor.push_back(env->gameObject().name);
  }
  EXPECT_EQ(outdoor, (std::vector<std::string>{"Stump", "Rock", "Bush"}));
  EXPECT_EQ(game.storage.get(), storage) << "found though its object is inactive";
  EXPECT_EQ(game.Player.get(), character);
  EXPECT_EQ(character->harvester->game, &game) << "the character was prepared";
}

TEST_F(FinalizeLoadingTest, ClearsListenersOfEarlierLoadsBeforeAnyoneSubscribes) {
  int stale = 0;
  // The signal is reached without going through world, so this listener stands for one left over
  // from an earlier load. It captures a local by reference, and the clearing inside Start drops it
  // before that local goes away.
  Signals::Get<SignalShowObject>().AddUnownedListener([&stale](Transform*, float) { ++stale; });
  auto& camera = world.AddSystem<GameCamera>("GameCamera");  // listens, after the finishing step
  Transform& fire = world.engine().scene().CreateObject("Fire").transform();
  LogCapture log;  // the camera finds no rig here
  world.Start();
  // One dispatch checks both sides: the stale listener must stay silent while the camera, which
  // subscribed during Start, must receive it.
  Signals::Get<SignalShowObject>().Dispatch(&fire, 1.0f);
  EXPECT_EQ(stale, 0);
  EXPECT_EQ(camera.ShowObj.get(), &fire) << "a system after it keeps its subscription";
}

TEST_F(FinalizeLoadingTest, AStepsContentErrorsLeaveTheOtherStepsRunning) {
  // One list carries two faults, a second template for wood and an empty entry. Just one usable
  // type remains, which is why the table and the resources below each hold a single entry.
  world.scene.config.droppedResources = {Dropped("wood"), Dropped("wood"), nullptr};
  // The list becomes Stump, Rock, Bush, Rock. The repeat is reported and left out, so three
  // outdoor objects are registered.
  world.folder.Write("levels/Level_1.json",
                     Replace(world.folder.Read("levels/Level_1.json"), R"({"ref": "Level_1/Bush"})",
                             R"({"ref": "Level_1/Bush"}, {"ref": "Level_1/Rock"})"));
  LogCapture log;
  world.Start();

  EXPECT_TRUE(log.Contains("two templates of type wood", LogLevel::Error));
  EXPECT_TRUE(log.Contains("an entry of 'droppedResources' is empty", LogLevel::Error));
  EXPECT_TRUE(log.Contains("'Rock' is listed twice", LogLevel::Error));
  EXPECT_EQ(world.game().dictTypeDropped.size(), 1u);
  EXPECT_EQ(world.game().dictTransOutsideEnv.size(), 3u);
  EXPECT_EQ(world.player().reses.size(), 1u);
  // Storage and character are checked last to show that errors in the level's list and in the
  // templates do not cut the sequence short.
  EXPECT_EQ(world.game().storage.get(), storage) << "the steps after the level's still ran";
  EXPECT_EQ(world.game().Player.get(), character);
}

TEST_F(FinalizeLoadingTest, GivesButtonImagesCopiesOfItsGreyMaterial) {
  // The same material is given to the step and to the image, so a changed pointer after Start
  // shows that it was swapped for a copy. While it is shared, a change made for one button would
  // show on every image that uses it.
  finalize->UIGrayMat = &gray;
  GameObject& buy = world.engine().scene().CreateObject("Buy");
  buy.AddComponent<Button>();
  Image& face = buy.AddComponent<Image>();
  face.material = &gray;
  world.Start();
  EXPECT_NE(face.material, &gray) << "the button's image has a copy of its own";
}

}  // namespace
}  // namespace world_test
