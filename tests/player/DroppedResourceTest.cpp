// Dropped resources: the arcs of the six flights (start, peak, end, what changes before and on
// arrival), the bookkeeping in GameData.dictTransDropped, and the shipped item templates.
#include <gtest/gtest.h>

#include <set>

#include "GatheringTestScene.h"
#include "data/DataTypes.h"
#include "engine/Random.h"
#include "engine/TypeRegistry.h"
#include "engine/content/Content.h"
#include "engine/graphics/ParticleEffect.h"
#include "player/FloatingTextComponent.h"
#include "support/Matchers.h"
#include "util/My.h"

namespace gathering_test {
namespace {

// Steps single items through their flights in quarter-second frames and compares their positions
// with values worked out separately. The main fixture puts a wood template into the game data; its
// tests copy that template, start a flight, run frames and then read the transform, the collider
// and the map. Expected random values come from a second generator with the engine's seed, so it
// must be drawn in the same order as the flight draws. The second fixture uses none of this and
// loads the real content instead.
constexpr float kQuarter = 0.25f;  // exact steps: a 1 s flight is at t = 0.5 after two of them

class DroppedResourceTest : public GatheringScene {
 protected:
  // The seed is set after the template is made, so a draw during scene building cannot put the
  // engine's generator out of step with the mirror.
  void SetUp() override {
    GatheringScene::SetUp();
    MakeItemTemplate(ResourceType::wood, 1);
    engine.random().Seed(7);
  }
  // The draws a flight makes, read from a source seeded like the engine's.
  Random mirror{7};
  // Call this once per flight, after any earlier draws are accounted for, because it uses up three
  // values. They are taken in the flight's own order, w, h, d; another order would give a
  // different peak from the same seed.
  glm::vec3 Peak() {
    float w = mirror.Range(-1.0f, 1.0f);
    float h = mirror.Range(1.0f, 4.0f);
    float d = mirror.Range(-1.0f, 1.0f);
    return {w, h, d};
  }
  // Unlike LyingItem, this does not enter the copy in dictTransDropped, so an entry found later
  // was made by the flight itself.
  DroppedResourceComponent& NewItem() { return engine.Instantiate(*game.dictTypeDropped.at(ResourceType::wood)); }
};

TEST_F(DroppedResourceTest, FallsToARandomPointOnARingAroundItsStartAndCanBeTakenOnlyOnceDown) {
  const glm::vec3 from(2.0f, 1.0f, -3.0f);
  DroppedResourceComponent& item = NewItem();
  EXPECT_EQ(&item.FlyToGround(from, game, 1.5f), &item);
  EXPECT_EQ(item.transform().position(), from);
  EXPECT_FALSE(item.collider->enabled()) << "a falling item cannot be picked up";
  EXPECT_EQ(game.dictTransDropped.Find(&item.transform()), &item);

  // The end point is drawn first (x, then z), then the arc's height.
  float x = mirror.Range(-1.0f, 1.0f);
  float z = mirror.Range(-1.0f, 1.0f);
  float height = mirror.Range(2.0f, 4.0f);
  // The drawn point only gives a direction; normalizing it puts the end exactly 1.5 from the
  // start, at the same height. A draw of x = 0.6, z = 0.8 would end at (2.9, 1, -1.8).
  const glm::vec3 end = from + 1.5f * glm::normalize(glm::vec3(x, 0.0f, z));
  Frames(2, kQuarter);
  // At t = 0.5 the arc stands at its full height above the midpoint of the straight line.
  EXPECT_THAT(item.transform().position(), VecNear((from + end) * 0.5f + glm::vec3(0.0f, height, 0.0f)));
  EXPECT_FALSE(item.collider->enabled());
  Frames(2, kQuarter);
  EXPECT_THAT(item.transform().position(), VecNear(end));
  EXPECT_TRUE(item.collider->enabled());
  EXPECT_FALSE(item.catched);
}

TEST_F(DroppedResourceTest, FliesToAMovingPlayerAndIsGoneOnArrivalLeavingItsEffectPlaying) {
  GameObject& holder = engine.scene().CreateObject("Holder");
  // The copy starts under a parent so that the later null check shows the flight detaches it.
  DroppedResourceComponent& item = engine.Instantiate(*game.dictTypeDropped.at(ResourceType::wood), &holder.transform());
  GameObject& spark = engine.scene().CreateObject("Spark", &item.transform());
  auto& effect = spark.AddComponent<ParticleEffect>();
  effect.playOnAwake = false;
  effect.loop = false;
  effect.duration = 0.5f;
  effect.lifetime = 0.5f;
  item.effect = &effect;
  const glm::vec3 start(0.0f, 0.0f, 4.0f);
  // FlyToPlayer takes no start point, so the item is placed by hand, and it is listed by hand so
  // that its removal can be seen.
  item.transform().SetPosition(start);
  game.dictTransDropped.Add(item.transform(), item);
  GameObject& target = engine.scene().CreateObject("Target");
  target.transform().SetPosition({4.0f, 0.0f, 0.0f});

  item.FlyToPlayer(target.transform(), game, true);
  EXPECT_TRUE(item.catched);
  EXPECT_TRUE(item.isPlayer);
  EXPECT_EQ(item.transform().parent(), nullptr);
  EXPECT_FALSE(item.collider->enabled());
  EXPECT_EQ(game.dictTransDropped.Find(&item.transform()), nullptr) << "a taken item is no longer lying";

  const glm::vec3 peak = Peak();
  Frames(2, kQuarter);
  EXPECT_THAT(item.transform().position(),
              VecNear(My::Parabola(start, target.transform().position(), peak.x, peak.y, peak.z, 0.5f)));
  // The arc is worked out anew from the unchanged start to wherever the target is now, so at t =
  // 0.75 the item lies on the curve to the new position, with the same peak values as before.
  target.transform().SetPosition({-6.0f, 0.0f, 1.0f});  // the player walks on
  Frames(1, kQuarter);
  EXPECT_THAT(item.transform().position(),
              VecNear(My::Parabola(start, {-6.0f, 0.0f, 1.0f}, peak.x, peak.y, peak.z, 0.75f)));

  // The plain references dangle once their objects are destroyed, so arrival is checked through
  // Ref, which turns false at that point.
  Ref<DroppedResourceComponent> flying(item);
  Ref<ParticleEffect> arrival(effect);
  Frames(1, kQuarter);
  EXPECT_FALSE(flying) << "gone on arrival";
  // This has to be an ASSERT: the lines below use spark and effect directly, which is valid only
  // while the effect lives.
  ASSERT_TRUE(arrival);
  EXPECT_EQ(spark.transform().parent(), nullptr) << "the effect stays behind";
  EXPECT_TRUE(effect.isPlaying());
  // Emission of 0.5 s plus a particle lifetime of 0.5 s makes 1 s; five quarters give 1.25 s.
  Frames(5, kQuarter);
  EXPECT_FALSE(arrival) << "and goes once its particles are gone";
}

TEST_F(DroppedResourceTest, FliesIntoAWorkersHandsStackedAndStaysThere) {
  GameObject& worker = engine.scene().CreateObject("Worker");
  worker.transform().SetPosition({3.0f, 0.0f, 3.0f});
  GameObject& hands = engine.scene().CreateObject("InventoryPoint", &worker.transform());
  hands.transform().SetLocalPosition({0.0f, 1.0f, 0.3f});
  DroppedResourceComponent& item = LyingItem(ResourceType::wood, {0.0f, 0.0f, 0.0f});

  item.FlyToWorker(hands.transform(), game, 2);
  EXPECT_EQ(item.transform().parent(), &hands.transform());
  EXPECT_TRUE(item.catched);
  EXPECT_FALSE(item.collider->enabled());
  EXPECT_EQ(game.dictTransDropped.Find(&item.transform()), nullptr);
  Frames(4, kQuarter);
  // The flight has ended after 1 s. Moving the worker now shows that the item keeps its place
  // relative to the hands and not in the world.
  worker.transform().SetPosition({-5.0f, 0.0f, 0.0f});  // it is carried along from then on
  Frames(4, kQuarter);
  ASSERT_TRUE(item.alive());
  EXPECT_THAT(item.transform().localPosition(), VecNear({0.0f, 0.6f, 0.0f}));
}

TEST_F(DroppedResourceTest, FliesToTheNextFreeStorageSlotAndJoinsThePileOnArrival) {
  StorageComponent& storage = MakeStorage({10.0f, 0.0f, 0.0f});
  storage.PreStart(game, player);
  const glm::vec3 from(0.0f, 1.0f, 0.0f);
  DroppedResourceComponent& first = NewItem().FlyToStorage(from, storage, game);
  // Both flights start before either lands, while storage.reses is still empty. The slot therefore
  // has to be given out at launch; counting the landed items would send both to slot 0.
  DroppedResourceComponent& second = NewItem().FlyToStorage(from, storage, game);
  EXPECT_EQ(first.transform().parent(), storage.point.get());
  EXPECT_NE(game.dictTransDropped.Find(&first.transform()), nullptr) << "listed while it flies to the pile";
  EXPECT_TRUE(storage.reses.empty());
  Frames(4, kQuarter);
  ASSERT_EQ(storage.reses.size(), 2u);
  EXPECT_EQ(storage.reses[0], &first);
  EXPECT_EQ(player.storage, (std::vector<ResourceType>{ResourceType::wood, ResourceType::wood}));
  EXPECT_THAT(first.transform().position(), VecNear(storage.point->position()));
  // The second item was already on its way to slot 1.
  EXPECT_THAT(second.transform().position(), VecNear(storage.point->position() + glm::vec3(0.3f, 0.0f, 0.0f)));
  EXPECT_FALSE(first.collider->enabled());
}

TEST_F(DroppedResourceTest, FliesFromThePlayerIntoABuildingAndReportsItsArrivalOnce) {
  DroppedResourceComponent& item = NewItem();
  int arrived = 0;
  item.FlyToCampFire({0.0f, 1.0f, 0.0f}, {5.0f, 0.0f, 5.0f}, [&] { ++arrived; });
  EXPECT_TRUE(item.isPlayer);
  EXPECT_EQ(item.transform().position(), glm::vec3(0.0f, 1.0f, 0.0f));
  Ref<DroppedResourceComponent> flying(item);
  // At 0.75 s the callback must not have run yet. The next three frames go on to 1.5 s, well past
  // arrival, so a repeated call would show up as a count above 1.
  Frames(3, kQuarter);
  EXPECT_EQ(arrived, 0);
  Frames(3, kQuarter);
  EXPECT_EQ(arrived, 1);
  EXPECT_FALSE(flying);
}

TEST_F(DroppedResourceTest, AnItemDestroyedWhileListedLeavesTheMap) {
  DroppedResourceComponent& item = NewItem().FlyToGround({0.0f, 0.0f, 0.0f}, game, 1.5f);
  Frames(4, kQuarter);
  // The test never removes the entry itself; the map has to be empty after the destruction and one
  // more frame.
  engine.Destroy(item.gameObject());
  Frames(1);
  EXPECT_TRUE(game.dictTransDropped.empty());
}

// The shipped templates, loaded through the configuration as the game loads them.
class ShippedItemTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    RegisterDataTypes();
    RegisterGatheringTypes();
    content.SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
  }
  // The engine must stay declared before content, whose initializer asks it for the system.
  Engine engine;
  Content& content = engine.System<Content>();
};

TEST_F(ShippedItemTemplatesTest, OneTriggerItemPerResourceTypeWithItsOwnIcon) {
  auto& config = content.Asset<GameConfig>("config/GameConfig.json");
  ASSERT_EQ(config.droppedResources.size(), 5u);
  // Sets drop duplicates, so five entries that leave five values in each set prove that no type
  // and no icon is used twice.
  std::set<ResourceType> types;
  std::set<int> icons;
  for (DroppedResourceComponent* item : config.droppedResources) {
    ASSERT_NE(item, nullptr);
    SCOPED_TRACE(item->gameObject().name);
    types.insert(item->type);
    icons.insert(item->resTextIndex);
    EXPECT_EQ(item->gameObject().name, "Dropped_" + EnumName(item->type));
    ASSERT_TRUE(item->collider);
    EXPECT_TRUE(item->collider->isTrigger);
    EXPECT_EQ(&item->collider->gameObject(), &item->gameObject())
        << "contacts name the item's own transform, the key of dictTransDropped";
    // Bread is exempt from matching its enum value, but the icon set below still requires its
    // number to differ from the others.
    if (item->type != ResourceType::bread) {
      EXPECT_EQ(item->resTextIndex, static_cast<int>(item->type)) << "the icon numbers of the resource types";
    }
  }
  EXPECT_EQ(types.size(), 5u);
  EXPECT_EQ(icons.size(), 5u);
}

TEST_F(ShippedItemTemplatesTest, TheFloatingTextIsWired) {
  GameObject& root = content.Template("templates/FloatingText.json");
  auto* text = root.GetComponent<FloatingTextComponent>();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->rect);
  EXPECT_TRUE(text->txt);
}

}  // namespace
}  // namespace gathering_test
