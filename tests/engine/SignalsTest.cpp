// The typed signal bus.
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

struct SignalHit : Signal<int, std::string> {};
struct SignalOther : Signal<> {};

TEST(Signals, DispatchReachesListenersInOrderAndClearAllDropsThem) {
  Engine engine;
  std::vector<std::string> calls;
  Signals::Get<SignalHit>().AddUnownedListener([&](int n, std::string s) { calls.push_back("a" + std::to_string(n) + s); });
  auto id = Signals::Get<SignalHit>().AddUnownedListener([&](int, std::string) { calls.push_back("b"); });
  Signals::Get<SignalHit>().AddUnownedListener([&](int, std::string) { calls.push_back("c"); });
  Signals::Get<SignalHit>().Dispatch(1, "x");
  Signals::Get<SignalHit>().RemoveListener(id);
  Signals::Get<SignalHit>().Dispatch(2, "y");
  // The first dispatch gives a1x, b, c. With the middle listener removed by its id, the second
  // gives a2y, c: the others keep their order.
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b", "c", "a2y", "c"}));

  Signals::ClearAll();
  Signals::Get<SignalHit>().Dispatch(3, "z");
  EXPECT_EQ(calls.size(), 5u);
}

TEST(Signals, ListenerOfADestroyedComponentIsSkipped) {
  Engine engine;
  int heard = 0;
  struct Ear : Component {
    int* heard;
    void Start() override {
      Signals::Get<SignalOther>().AddListener(*this, [this] { ++*heard; });
    }
  };
  auto& ear = engine.scene().CreateObject("Ear").AddComponent<Ear>();
  // `heard` has no initial value, so it must be set before the first dispatch reaches the listener
  // that Start adds during the Tick.
  ear.heard = &heard;
  engine.Tick(0.1f);
  Signals::Get<SignalOther>().Dispatch();
  engine.DestroyImmediate(ear.gameObject());
  Signals::Get<SignalOther>().Dispatch();
  EXPECT_EQ(heard, 1);
  // The count shows that the listener is gone from the list, not merely passed over.
  EXPECT_EQ(Signals::Get<SignalOther>().listenerCount(), 0u);
}

// The list changes while it is being walked. In the first dispatch listener 1 records 1 and adds a
// third, then listener 2 records 2 and clears the list, itself included. The second dispatch finds
// nobody, so 3 is never recorded.
TEST(Signals, ListenersChangedDuringDispatchAreSafe) {
  Engine engine;
  std::vector<int> calls;
  auto& signal = Signals::Get<SignalOther>();
  signal.AddUnownedListener([&] {
    calls.push_back(1);
    signal.AddUnownedListener([&] { calls.push_back(3); });  // waits for the next dispatch
  });
  signal.AddUnownedListener([&] {
    calls.push_back(2);
    signal.Clear();
  });
  signal.Dispatch();
  signal.Dispatch();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

}  // namespace
