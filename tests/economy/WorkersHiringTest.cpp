// WorkersSystem, WorkerComponent, WorkersScreen, WorkerWindow on the shipped Level_1: hiring by a
// bed's grade, the first worker shown by the camera, the counter, feeding, restoring at load.
#include <gtest/gtest.h>

#include "WorkersHouseFixture.h"
#include <cmath>

#include <glm/gtx/string_cast.hpp>

#include "data/WorkersConfig.h"
#include "engine/Log.h"
#include "economy/WorkerWindow.h"
#include "economy/WorkersScreen.h"
#include "engine/ui/RichTextLabel.h"
#include "world/SignalShowObject.h"

namespace workers_test {
namespace {

// The grade decides how many workers come: two for Hard, each with its own place number, 0 and 1.
// Every hire adds a live worker and a saved record, both in the same order.
TEST(WorkersHiring, AHardBedBringsTwoWorkersAtItsSpotsAndTheFirstIsShown) {
  WorkersHouse house;
  std::vector<Transform*> shown;
  // Collects each transform sent to the camera, so the test can check both how often it was called
  // and for whom.
  Signals::Get<SignalShowObject>().AddUnownedListener([&](Transform* t, float) { shown.push_back(t); });
  house.Buy(house.Bed(0, 0), EnviromentLevelType::Hard);
  ASSERT_EQ(house.game().workers.size(), 2u);
  ASSERT_EQ(house.player().workers.size(), 2u);
  EXPECT_EQ(house.player().workers[0]->bedPlaceNumber, 0);
  EXPECT_EQ(house.player().workers[1]->bedPlaceNumber, 1);
  EXPECT_EQ(house.player().workers[0]->room, 0);
  EXPECT_EQ(house.player().workers[0]->bed, 0);
  ASSERT_EQ(shown.size(), 1u) << "only the first worker ever hired is shown";
  EXPECT_EQ(shown[0], &house.Worker(0).transform());
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(house.Worker(i).order, OrderType::Hungry) << "a new worker arrives hungry";
    EXPECT_EQ(house.game().dictTransWorker.Find(&house.Worker(i).transform()), &house.Worker(i));
  }

  // A second bed raises the total from 2 to 3. The camera count stays at 1, so the showing depends
  // on the first hire and not on the first worker of each bed.
  house.Buy(house.Bed(0, 1), EnviromentLevelType::Reward);
  EXPECT_EQ(house.game().workers.size(), 3u) << "a bed below Hard brings one worker";
  EXPECT_EQ(shown.size(), 1u);
}

// The counter goes from 0/1 to 1/1 when the only worker is fed. A frame runs before each reading,
// because the counter and the bubble are refreshed by the frame.
TEST(WorkersHiring, TheCounterReadsFedOverAllAndTheBubbleShowsHunger) {
  WorkersHouse house;
  WorkersScreen* screen = house.run.engine().scene().FindObjectOfType<WorkersScreen>(true);
  ASSERT_TRUE(screen && screen->txt);
  house.run.Frames(1);
  EXPECT_FALSE(screen->gameObject().activeSelf()) << "hidden without workers";
  house.Buy(house.Bed(0, 0), EnviromentLevelType::Soft);
  house.run.Frames(1);
  EXPECT_TRUE(screen->gameObject().activeSelf());
  EXPECT_EQ(screen->txt->text, "0/1");
  WorkerWindow& bubble = *house.Worker(0).screen;
  EXPECT_EQ(bubble.txt->text, "<sprite=19>!");

  house.player().reses[ResourceType::bread] = 1;
  house.system().Touched(house.Worker(0).transform());
  house.run.Frames(1);
  EXPECT_EQ(house.player().reses[ResourceType::bread], 0.0f) << "one loaf per feeding";
  EXPECT_EQ(screen->txt->text, "1/1");
  EXPECT_EQ(bubble.txt->text, "<sprite=10>");
  EXPECT_NE(house.Worker(0).order, OrderType::Hungry);

  // The worker has just eaten, so the second touch must leave the new loaf alone; otherwise
  // standing near a worker would drain the player's bread.
  house.player().reses[ResourceType::bread] = 1;
  house.system().Touched(house.Worker(0).transform());
  EXPECT_EQ(house.player().reses[ResourceType::bread], 1.0f) << "a fed worker takes no bread";
}

// Feeding happens here through the player's own reach, with no direct call of Touched. Starting
// with two loaves and ending with one shows that a single meeting feeds once, even if the player
// stays close.
TEST(WorkersHiring, ThePlayerWalkingUpWithBreadFeedsAHungryWorker) {
  WorkersHouse house;
  house.Buy(house.Bed(0, 0), EnviromentLevelType::Soft);
  WorkerComponent& worker = house.Worker(0);
  house.player().reses[ResourceType::bread] = 2;
  // In through the entrance, then up to the worker at its bed.
  Transform& home = house.game().house->transform();
  // The points are given in the house's own space, so the route still fits if the house is moved
  // or turned. Each leg ends within 0.6 units on the ground plane, height ignored, or as soon as
  // the worker is fed.
  for (glm::vec3 p : {home.TransformPoint({0, 0, -5.2f}), home.TransformPoint({0, 0, -3.0f})})
    house.run.WalkTo(p, [&] { return glm::length(glm::vec2(house.run.CharacterPosition().x - p.x,
                                                           house.run.CharacterPosition().z - p.z)) < 0.6f ||
                                     worker.data->food > 0.0f; }, 60 * 30);
  // Steers by the worker's present position on every pass, because the worker may move while the
  // player approaches. The limit of 1800 passes keeps a failed meeting from hanging the test.
  for (int i = 0; i < 60 * 30 && worker.data->food <= 0.0f; ++i)
    house.run.Steer(worker.transform().position() - house.run.CharacterPosition());
  house.run.Release();
  const bool fed = worker.data->food > 0.0f;
  EXPECT_TRUE(fed) << "the reach relay met the worker; the player stands at "
                   << glm::to_string(house.run.CharacterPosition()) << ", the worker at "
                   << glm::to_string(worker.transform().position());
  EXPECT_EQ(house.player().reses[ResourceType::bread], 1.0f);
}

TEST(WorkersHiring, ADestroyedWorkerLeavesTheListsAndItsBubbleHides) {
  WorkersHouse house;
  house.Buy(house.Bed(0, 0), EnviromentLevelType::Soft);
  // Taken before the worker is destroyed, since it is reached through the worker. The bubble is a
  // separate object that stays and must hide itself.
  WorkerWindow* bubble = house.Worker(0).screen.get();
  house.run.engine().Destroy(house.Worker(0).gameObject());
  house.run.Frames(2);
  EXPECT_TRUE(house.game().workers.empty());
  EXPECT_TRUE(house.game().dictTransWorker.empty());
  EXPECT_FALSE(bubble->gameObject().activeSelf());
  auto* screen = house.run.engine().scene().FindObjectOfType<WorkersScreen>(true);
  EXPECT_FALSE(screen->gameObject().activeSelf());
}

// Only the second worker is fed, so the two records differ and a swap of them during the restore
// would show.
TEST(WorkersHiring, RestartedWorkersComeBackWithTheirFoodRoomsBedsAndSpots) {
  WorkersHouse house;
  house.Buy(house.Bed(0, 0), EnviromentLevelType::Hard);
  house.player().reses[ResourceType::bread] = 1;
  house.system().Touched(house.Worker(1).transform());
  house.run.Frames(30);
  // Copies of the records, not pointers, so the values from before the restart stay unchanged for
  // the comparison.
  const WorkerData first = *house.player().workers[0];
  const WorkerData second = *house.player().workers[1];
  ASSERT_GT(second.food, 0.9f);

  house.Restart();
  // Hiring by grade again would bring two more workers for the Hard bed. The restore goes by the
  // saved records, so both lists stay at two.
  ASSERT_EQ(house.game().workers.size(), 2u) << "one worker per record, even for a Hard bed";
  ASSERT_EQ(house.player().workers.size(), 2u) << "restoring adds no record";
  EXPECT_EQ(house.Worker(0).data->bedPlaceNumber, first.bedPlaceNumber);
  EXPECT_EQ(house.Worker(1).data->bedPlaceNumber, second.bedPlaceNumber);
  // A small tolerance allows for the food used up around the restart.
  EXPECT_NEAR(house.Worker(1).data->food, second.food, 0.01f);
  EXPECT_EQ(house.Worker(0).order, OrderType::Hungry);
  EXPECT_NE(house.Worker(1).order, OrderType::Hungry) << "resumes by its saved food";
  EXPECT_EQ(house.Worker(0).bed.get(), &house.Bed(0, 0));
}

TEST(WorkersHiring, ASavedRecordNamingNoBedIsSkippedAndAFoodThatIsNoNumberReadsAsHungry) {
  WorkersHouse house;
  LogCapture log;
  // Makes a saved record with a chosen room, bed and food, to stand for damaged data that a load
  // has to survive.
  auto record = [](int room, int bed, float food) {
    auto r = std::make_shared<WorkerData>();
    r->room = room;
    r->bed = bed;
    r->food = food;
    r->bedPlaceNumber = 7;  // no such spot: it rests at the bed itself
    return r;
  };
  // The first record names room 99 and the second bed -1, and neither exists. The third has a real
  // bed but a food value that is not a number. The log names each skipped record by its index.
  house.player().workers = {record(99, 0, 1), record(0, -1, 1), record(0, 0, std::nanf(""))};
  house.Restart();
  ASSERT_EQ(house.game().workers.size(), 1u) << "only the record naming a real bed comes back";
  EXPECT_TRUE(log.Contains("PlayerData.workers[0]"));
  EXPECT_TRUE(log.Contains("PlayerData.workers[1]"));
  EXPECT_TRUE(log.Contains("food is not a number"));
  // Every comparison with NaN is false, so such a worker would count neither as fed nor as hungry.
  // It has to be turned into a real number of zero or less before the order is chosen.
  EXPECT_LE(house.Worker(0).data->food, 0.0f);
  EXPECT_FALSE(std::isnan(house.Worker(0).data->food));
  EXPECT_EQ(house.Worker(0).order, OrderType::Hungry);
  house.run.Frames(60);  // it walks without a spot of its own
}

}  // namespace
}  // namespace workers_test
