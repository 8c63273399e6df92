// The systems' declared order (GameSystemOrder, checked by the GameStateInstaller) on the
// shipped scene 0: its game state passes the check, and the game's systems declare enough to
// catch the level's finishing step, the level spawner or the joystick put in the wrong place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/Log.h"
#include "framework/Bootstrap.h"
#include "framework/GameState.h"
#include "framework/GameSystemOrder.h"
#include "framework/TypeNames.h"
#include "support/GameRun.h"

namespace e2e_test {

using test_support::GameRun;

namespace {

using Tarvel::IGameSystem;

std::string ClassName(const IGameSystem* system) { return Tarvel::ShortTypeName(typeid(*system)); }

// The classes listed too early in a list.
std::vector<std::string> TooEarly(const std::vector<IGameSystem*>& systems) {
  std::vector<std::string> names;
  for (const Tarvel::SystemOrderFault& fault : Tarvel::FindSystemOrderFaults(systems))
    names.push_back(ClassName(systems[fault.early]));
  return names;
}

// The list with the system of class `name` moved to the end (or to the front).
std::vector<IGameSystem*> Moved(std::vector<IGameSystem*> systems, const std::string& name, bool toFront) {
  auto it = std::find_if(systems.begin(), systems.end(), [&](IGameSystem* s) { return ClassName(s) == name; });
  EXPECT_NE(it, systems.end()) << "scene 0's game state lists " << name;
  if (it == systems.end()) return systems;
  if (toFront)
    std::rotate(systems.begin(), it, it + 1);
  else
    std::rotate(it, it + 1, systems.end());
  return systems;
}

TEST(SceneSystemOrder, SceneZeroPassesTheCheckAndItsSystemsDeclareWhatTheyFollow) {
  LogCapture log;
  GameRun run;
  EXPECT_FALSE(log.Contains("must come after"));
  ASSERT_TRUE(run.bootstrap().gameStarted());

  std::vector<IGameSystem*> systems;
  for (const auto& s : run.bootstrap().fsm->GetState(Tarvel::GameStateID::Game)->Systems) systems.push_back(s.get());
  EXPECT_TRUE(TooEarly(systems).empty());

  EXPECT_EQ(
      TooEarly(Moved(systems, "FinalizeLoading", false)),
      (std::vector<std::string>{"GameCamera", "PlayerControl", "ResourcesSystem", "CampFiresSystem", "InventorySystem",
                                "StorageSystem", "OvenSystem", "TraderSystem", "UpgradesSystem", "HouseUpgradeSystem",
                                "BedsUpgradeSystem", "EnviromentUpgradeSystem", "GameSettings", "HapticSetupSystem",
                                "WorkersSystem", "TutorSystem", "SettlementGoalSystem", "AwayCreditSystem"}))
      << "everything that reads GameData's references or listens to a signal follows the finishing step, and "
         "the settings follow the first launch's switches";
  EXPECT_EQ(TooEarly(Moved(systems, "LevelSpawner", false)), (std::vector<std::string>{"FinalizeLoading"}));
  EXPECT_EQ(TooEarly(Moved(systems, "JoystickSystem", false)), (std::vector<std::string>{"KeyboardSteeringSystem"}));
  EXPECT_EQ(TooEarly(Moved(systems, "StorageSystem", true)), (std::vector<std::string>{"StorageSystem"}));
}

}  // namespace
}  // namespace e2e_test
