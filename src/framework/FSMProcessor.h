// FSMProcessor<TKey, TState>: a keyed set of states with one current state. Changing state
// raises OnStateExit with the old key, then OnStateEnter with the new one; the states listen and
// act on their own key. States are shared with whoever built them (the scene's declarations).
#pragma once

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "framework/Event.h"
#include "framework/LogExtensions.h"

namespace Tarvel {

template <class TKey, class TState>
class FSMProcessor {
 public:
  TKey CurrentStateKey{};          // the default value until the first change
  TState* CurrentState = nullptr;  // null until the first change
  Event<TKey> OnStateEnter;        // after a state became current
  Event<TKey> OnStateExit;         // before the current state is left
  std::map<TKey, std::shared_ptr<TState>> states;

  // Adds the pair unless the key is taken: a second state under one key is ignored.
  void AddState(TKey key, std::shared_ptr<TState> state) {
    if (states.count(key)) return;
    states.emplace(key, std::move(state));
    order_.push_back(key);
  }

  // The state under key; an unknown key is a setup error, logged, and the result is null.
  TState* GetState(TKey key) const {
    auto it = states.find(key);
    if (it == states.end()) {
      Log::Error("No game state is declared for '{}'; add a GameStateComponent with that id to the scene",
                 KeyName(key));
      return nullptr;
    }
    return it->second.get();
  }

  // Every state, in the order they were added.
  std::vector<TState*> GetAllStates() const {
    std::vector<TState*> all;
    for (const TKey& key : order_) all.push_back(states.at(key).get());
    return all;
  }

  // Leaves the current state (if any) and enters the one under key. Returns false, with the
  // state unchanged, when no state has that key (the exit has already been raised then).
  bool ChangeState(TKey key) {
    if (CurrentState && OnStateExit.HasSubscribers()) OnStateExit.Invoke(CurrentStateKey);
    LogExtensions::Log(fmt::format("State changed to <color=orange>{}</color>", KeyName(key)));
    TState* next = GetState(key);
    if (!next) return false;
    CurrentState = next;
    CurrentStateKey = key;
    OnStateEnter.Invoke(key);
    return true;
  }

  static std::string KeyName(const TKey& key) {
    if constexpr (NamedEnum<TKey>) {
      return EnumName(key);
    } else {
      return fmt::format("{}", key);
    }
  }

 private:
  std::vector<TKey> order_;
};

}  // namespace Tarvel
