// The keyed state machine and the framework's event type it raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/Event.h"
#include "framework/FSMProcessor.h"
#include "framework/GameStateID.h"
#include "framework/LogExtensions.h"

namespace framework_test {
namespace {

using Tarvel::Event;
using Tarvel::GameStateID;
using Tarvel::LogExtensions;

// A minimal state payload; the name lets the tests tell which object the machine holds under a
// key.
struct Named {
  std::string name;
};
using Machine = Tarvel::FSMProcessor<GameStateID, Named>;

TEST(Event, CallsSubscribersInOrderAndMinusRemovesOne) {
  Event<int> event;
  std::vector<std::string> calls;
  event.Invoke(0);  // nobody listens: nothing happens
  event.AddUnownedListener([&](int n) { calls.push_back("a" + std::to_string(n)); });
  // Only this handle is kept, because RemoveListener needs it. Removing the middle subscriber also
  // shows that the order of the remaining two is preserved.
  auto b = event.AddUnownedListener([&](int n) { calls.push_back("b" + std::to_string(n)); });
  event.AddUnownedListener([&](int n) { calls.push_back("c" + std::to_string(n)); });
  event.Invoke(1);
  event.RemoveListener(b);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
  EXPECT_TRUE(event.HasSubscribers());
}

TEST(FSMProcessor, ChangeRaisesExitOfTheOldKeyThenEnterOfTheNew) {
  Machine fsm;
  fsm.AddState(GameStateID::Menu, std::make_shared<Named>(Named{"menu"}));
  fsm.AddState(GameStateID::Game, std::make_shared<Named>(Named{"game"}));
  // The key Game is already taken, so this object is not stored: entering Game still yields
  // "game", and GetAllStates holds two entries.
  fsm.AddState(GameStateID::Game, std::make_shared<Named>(Named{"ignored"}));
  std::vector<std::string> calls;
  // Both listeners read CurrentState while the event is raised. The exit event must come before
  // the switch, with the old state still in place, and the enter event after it.
  fsm.OnStateExit.AddUnownedListener(
      [&](GameStateID id) { calls.push_back("exit " + EnumName(id) + " " + fsm.CurrentState->name); });
  fsm.OnStateEnter.AddUnownedListener(
      [&](GameStateID id) { calls.push_back("enter " + EnumName(id) + " " + fsm.CurrentState->name); });
  // Before the first change the state is null although the key already reads Loading, so the
  // pointer, not the key, tells whether a state has been entered.
  EXPECT_EQ(fsm.CurrentState, nullptr);
  EXPECT_EQ(fsm.CurrentStateKey, GameStateID::Loading);

  EXPECT_TRUE(fsm.ChangeState(GameStateID::Menu));
  EXPECT_TRUE(fsm.ChangeState(GameStateID::Game));
  EXPECT_EQ(calls, (std::vector<std::string>{"enter Menu menu", "exit Menu menu", "enter Game game"}))
      << "no exit before the first state; a second state under one key is ignored";
  ASSERT_EQ(fsm.GetAllStates().size(), 2u);
  EXPECT_EQ(fsm.GetAllStates()[0]->name, "menu");
}

TEST(FSMProcessor, AnUnknownKeyIsAnErrorAfterTheExitAndKeepsTheState) {
  Machine fsm;
  fsm.AddState(GameStateID::Menu, std::make_shared<Named>(Named{"menu"}));
  fsm.ChangeState(GameStateID::Menu);
  int exits = 0, enters = 0;
  // Subscribing after the change to Menu keeps that first enter out of the counters, so they cover
  // the failing change alone.
  fsm.OnStateExit.AddUnownedListener([&](GameStateID) { ++exits; });
  fsm.OnStateEnter.AddUnownedListener([&](GameStateID) { ++enters; });
  LogCapture log;
  EXPECT_FALSE(fsm.ChangeState(GameStateID::Settings));
  // The exit event is raised before the key is looked up, so listeners hear an exit that no enter
  // follows, while Menu remains current.
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(enters, 0);
  EXPECT_EQ(fsm.CurrentStateKey, GameStateID::Menu);
  EXPECT_EQ(fsm.CurrentState->name, "menu");
  EXPECT_TRUE(log.Contains("No game state is declared for 'Settings'", LogLevel::Error));
  // GetState answers an undeclared key with null.
  EXPECT_EQ(fsm.GetState(GameStateID::Result), nullptr);
}

TEST(FSMProcessor, StateChangesGoToTheFrameworkLogHookWhichIsOffByDefault) {
  Machine fsm;
  fsm.AddState(GameStateID::Game, std::make_shared<Named>());
  LogCapture log;
  fsm.ChangeState(GameStateID::Game);
  EXPECT_TRUE(log.lines().empty());
  {
    // The hook is on only while this object lives. Its scope covers the second change, and the
    // final check confirms that leaving the scope switched it off again. Changing to the state
    // that is already current still counts as a change and is logged.
    LogExtensions::Enable on;
    fsm.ChangeState(GameStateID::Game);
  }
  EXPECT_TRUE(log.Contains("State changed to <color=orange>Game</color>", LogLevel::Info));
  EXPECT_FALSE(LogExtensions::enabled);
}

}  // namespace
}  // namespace framework_test
