// WorkerComponent's orders on the shipped Level_1: looting a full load then delivering (stooped
// under it), a single item delivered before harvesting, hunger noticed only when the task ends,
// the frozen walk, the release of the `targeted` marks when the worker stops pursuing a node or
// an item, and the cheer at a level-up of the house or a campfire.
#include <gtest/gtest.h>

#include <functional>

#include "WorkersHouseFixture.h"
#include "buildings/CampfireComponent.h"
#include "buildings/HouseComponent.h"
#include "data/CampFireLevel.h"
#include "data/HouseData.h"
#include "data/WorkersConfig.h"
#include "economy/WorkersSpawnPointComponent.h"
#include "engine/graphics/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "player/CharFreezingComponent.h"
#include "player/PlayerComponent.h"
#include "player/ResourceComponent.h"
#include "player/StorageComponent.h"
#include "support/PrintCase.h"

namespace workers_test {
namespace {

// A fed worker of a bought bed, standing at the spawn point.
struct FedWorker : WorkersHouse {
  FedWorker() {
    // Buying the bed is what brings the worker into the scene, so Worker(0) can be asked for only
    // afterwards. The worker is not fed here; each test calls Feed when its scene is ready.
    Buy(Bed(0, 0), EnviromentLevelType::Soft);
    worker = &Worker(0);
    spawn = run.engine().scene().FindObjectOfType<WorkersSpawnPointComponent>(true)->transform().position();
  }
  // Adds one bread to the player's bag and reports the touch of the worker. The fed worker picks
  // its task within this call, as the tests read its order with no frame between, so items it
  // should go for must already be lying there.
  void Feed() {
    player().reses[ResourceType::bread] += 1;
    system().Touched(worker->transform());
  }
  WorkerComponent* worker = nullptr;
  glm::vec3 spawn{0.0f};
};

TEST(WorkerOrders, TwoItemsAreLootedThenDeliveredThoughMoreLieAbout) {
  FedWorker w;
  std::vector<DroppedResourceComponent*> items;
  // The three items lie in a row, at x offsets of -1.5, 0 and 1.5 and 2 away from the spawn point
  // along z.
  for (int i = 0; i < 3; ++i) items.push_back(&DropAt(w.run, ResourceType::wood, w.spawn + glm::vec3(1.5f * i - 1.5f, 0, -2)));
  w.run.Frames(61);  // the items land
  w.Feed();
  EXPECT_EQ(w.worker->order, OrderType::Loot);
  ASSERT_TRUE(w.run.Until([&] { return w.worker->inHands.size() == 2; }, 30.0)) << "two items picked up";
  EXPECT_EQ(w.worker->order, OrderType::Storage) << "a full load goes to the storage first";
  w.run.Frames(1);
  EXPECT_TRUE(w.worker->anim->GetBool("Carry")) << "carried stooped";
  const int lying = static_cast<int>(std::count_if(items.begin(), items.end(), [](auto* i) { return !i->catched; }));
  EXPECT_EQ(lying, 1) << "the third still lies about";

  StorageComponent& storage = *w.game().storage;
  // Taken while the two items are still in the worker's hands, so the comparison below holds
  // whatever the pile contained before.
  const size_t before = storage.reses.size();
  ASSERT_TRUE(w.run.Until([&] { return w.worker->inHands.empty(); }, 30.0)) << "delivered at the storage";
  // The hands are empty as soon as the items leave them, but the pile counts an item only when its
  // flight ends.
  w.run.Frames(70);  // the flights to the pile
  EXPECT_FALSE(w.worker->anim->GetBool("Carry")) << "upright with empty hands";
  EXPECT_EQ(storage.reses.size(), before + 2);
  EXPECT_EQ(w.worker->order, OrderType::Loot) << "then back for the third";
}

TEST(WorkerOrders, TheWorkersAndTheCharacterCheerAtAPaidLevelUpOfTheHouseOrACampfireNotAtALoad) {
  struct Case {
    const char* name;
    // Raises a level in the freshly built scene. `cheer` tells whether this must set the LevelUp
    // trigger on both the worker and the character.
    std::function<void(FedWorker&)> levelUp;
    bool cheer;
  };
  const Case cases[] = {
      {"the house's next level, paid",
       [](FedWorker& w) {
         HouseData& record = *w.player().house;
         const CampFireLevel& price = *w.game().house->NextPrice();
         // The record gets exactly the price of the next level, and the frame that follows lets
         // the house take it and rise. The load case calls Upgrade itself and pays nothing.
         record.money = static_cast<float>(price.money);
         record.wood = static_cast<float>(price.wood);
         record.stone = static_cast<float>(price.stone);
         w.run.Frames(1);
         // A failed ASSERT returns only from this lambda, so the loop goes on to the cheer checks
         // of the same case.
         ASSERT_EQ(record.level, 2) << "the house rose";
       },
       true},
      {"the house restored at load", [](FedWorker& w) { w.game().house->Upgrade(true, false); }, false},
      {"a campfire's next level", [](FedWorker& w) { w.game().campFires.at(0)->Upgrade(nullptr); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FedWorker w;
    w.Feed();
    w.run.Frames(200);  // past the guard of the house's opening (3 s)
    Animator& worker = *w.worker->anim;
    Animator& character = *w.game().Player->Anim;
    // Clears triggers left from the feeding and the frames before, so that what is consumed below
    // can come only from levelUp.
    worker.ResetTrigger("LevelUp");
    character.ResetTrigger("LevelUp");
    c.levelUp(w);
    EXPECT_EQ(worker.ConsumeTrigger("LevelUp"), c.cheer) << "the worker";
    EXPECT_EQ(character.ConsumeTrigger("LevelUp"), c.cheer) << "the character";
  }
}

TEST(WorkerOrders, ASingleItemIsDeliveredBeforeHarvesting) {
  FedWorker w;
  DropAt(w.run, ResourceType::stone, w.spawn + glm::vec3(0, 0, -2));
  w.run.Frames(61);
  w.Feed();
  ASSERT_TRUE(w.run.Until([&] { return w.worker->inHands.size() == 1; }, 30.0));
  EXPECT_EQ(w.worker->order, OrderType::Storage) << "nothing else loose: the partial load is delivered";
  ASSERT_TRUE(w.run.Until([&] { return w.worker->inHands.empty(); }, 30.0));
  EXPECT_EQ(w.worker->order, OrderType::Harvest) << "empty hands, a free node";
  ASSERT_NE(w.worker->res.get(), nullptr);
  EXPECT_TRUE(w.worker->res->targeted);
  EXPECT_NE(w.worker->res->type, ResourceType::wheat) << "workers never harvest wheat";
}

TEST(WorkerOrders, HungerIsNoticedOnlyWhenTheTaskEnds) {
  FedWorker w;
  w.Feed();
  ASSERT_EQ(w.worker->order, OrderType::Harvest);
  // Kept as a reference to the node itself, because the worker's `res` changes once it gives the
  // node up.
  ResourceComponent& node = *w.worker->res;
  // So little food that it falls below zero within the 30 frames, while the worker is still busy
  // with its node.
  w.worker->data->food = 0.0005f;
  w.run.Frames(30);
  EXPECT_LT(w.worker->data->food, 0.0f);
  EXPECT_EQ(w.worker->order, OrderType::Harvest) << "keeps on at its node";
  // Ends at whichever comes first, the node's death or a change of order. One more frame then lets
  // the worker make its next choice, which is where hunger is looked at.
  ASSERT_TRUE(w.run.Until([&] { return node.health <= 0.0f || w.worker->order != OrderType::Harvest; }, 90.0));
  w.run.Frames(1);
  EXPECT_EQ(w.worker->order, OrderType::Hungry) << "the node died: the next choice is hunger";
  EXPECT_FALSE(node.targeted);
}

TEST(WorkerOrders, AFrozenWorkerWalksAtTheFrozenFactor) {
  FedWorker w;
  const WorkersConfig& config = *w.worker->workers;
  w.run.Frames(2);
  EXPECT_FLOAT_EQ(w.worker->agent->speed, config.speedMax);
  // With both at zero there is neither time left nor a full time to refill to, so the worker
  // freezes within the next frames.
  w.worker->freeze->freezeTimer = 0.0f;
  w.worker->freeze->freezeTime = 0.0f;
  w.run.Frames(5);
  ASSERT_TRUE(w.worker->freeze->freezed) << "outside every warm zone";
  EXPECT_FLOAT_EQ(w.worker->agent->speed, config.speedMax * config.speedFrozenCoeff);
  w.run.Frames(60);
  EXPECT_LE(w.worker->anim->GetFloat("Speed"), config.speedFrozenCoeff + 0.05f) << "the walk's animation slows too";
  // The animation's Speed is the current speed as a share of speedMax, so a frozen worker settles
  // near speedFrozenCoeff instead of 1.
  EXPECT_NEAR(w.worker->currentSpeed / config.speedMax, w.worker->anim->GetFloat("Speed"), 1e-4f);
}

// Each way a worker stops pursuing what it chose leaves the node or the item free again.
struct MarkCase : test_support::NamedCase {
  bool item;  // the worker pursues a loose item (else a node)
  // Ends the pursuit in one particular way. It gets the fixture as well as the worker, since some
  // cases need the engine or the player.
  std::function<void(FedWorker&, WorkerComponent&)> stop;
};

class WorkerMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(WorkerMarks, TheMarkIsReleased) {
  const MarkCase& c = GetParam();
  FedWorker w;
  DroppedResourceComponent* item = nullptr;
  if (c.item) {
    item = &DropAt(w.run, ResourceType::wood, w.spawn + glm::vec3(6, 0, 6));
    w.run.Frames(61);
  }
  w.Feed();
  // Taken before `stop`, which may destroy the worker or clear its `res`. In the item cases the
  // checks use `item` instead.
  ResourceComponent* node = w.worker->res.get();
  ASSERT_EQ(w.worker->order, c.item ? OrderType::Loot : OrderType::Harvest);
  // The mark must be set first; otherwise its absence at the end would prove nothing.
  ASSERT_TRUE(c.item ? item->targeted : node->targeted);
  c.stop(w, *w.worker);
  w.run.Frames(2);
  // An item that has been caught passes even with its mark still set, because it no longer lies
  // there for a worker to choose.
  if (c.item) EXPECT_FALSE(item && item->targeted && !item->catched);
  else EXPECT_FALSE(node->targeted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkerMarks,
    ::testing::Values(
        MarkCase{"NodeDied", false, [](FedWorker&, WorkerComponent& wk) { wk.res->Damage(wk.res->health); }},
        MarkCase{"OrderChangedByHunger", false,
                 [](FedWorker&, WorkerComponent& wk) { wk.data->food = 0; wk.GetTarget(); }},
        MarkCase{"WorkerDestroyedAtNode", false,
                 [](FedWorker& w, WorkerComponent& wk) { w.run.engine().Destroy(wk.gameObject()); }},
        MarkCase{"ItemTakenByThePlayer", true,
                 [](FedWorker& w, WorkerComponent& wk) {
                   // The player takes the very item the worker is walking to, so the worker loses
                   // its target without having changed its mind.
                   wk.dropped->FlyToPlayer(w.game().Player->transform(), w.game(), true);
                 }},
        MarkCase{"WorkerDestroyedLooting", true,
                 [](FedWorker& w, WorkerComponent& wk) { w.run.engine().Destroy(wk.gameObject()); }}),
    test_support::CaseName());

TEST(WorkerOrders, AReleasedNodeIsChosenByAnotherWorker) {
  FedWorker w;
  w.Buy(w.Bed(0, 1), EnviromentLevelType::Soft);
  WorkerComponent& second = w.Worker(1);
  w.Feed();
  ResourceComponent* first = w.worker->res.get();
  ASSERT_NE(first, nullptr);
  w.worker->data->food = 0;
  // With no food left, choosing again turns the worker to hunger and clears the mark on its node.
  // Without that release the second worker would pass over this node and take another.
  w.worker->GetTarget();  // the first goes hungry and lets its node go
  w.player().reses[ResourceType::bread] += 1;
  // Feed serves only the first worker, so the bread and the touch are repeated here for the
  // second.
  w.system().Touched(second.transform());
  EXPECT_EQ(second.res.get(), first) << "the nearest node is free again";
}

}  // namespace
}  // namespace workers_test
