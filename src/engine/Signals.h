// The typed signal bus. A signal is a type deriving from Signal<Args...>:
//
//   struct SignalHarvest : Signal<ResourceComponent*, int> {};
//   Signals::Get<SignalHarvest>().AddListener(*this, [this](ResourceComponent* node, int count) { ... });
//   Signals::Get<SignalHarvest>().Dispatch(node, 3);
//
// The bus belongs to the engine and outlives scene loads; ClearAll drops every listener.
// Every listener names its owner: it is skipped from the moment the owner is destroyed, so a
// stale listener never calls into a destroyed object. A listener that belongs to nobody (one of
// the engine's own) is added with AddUnownedListener and lives until removed or cleared.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"

class SignalBase {
 public:
  virtual ~SignalBase() = default;
  virtual void Clear() = 0;
};

template <class... Args>
class Signal : public SignalBase {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  ListenerId AddListener(const Object& owner, Listener listener) {
    listeners_.push_back({++lastId_, std::move(listener), owner.life()});
    return lastId_;
  }
  ListenerId AddUnownedListener(Listener listener) {
    listeners_.push_back({++lastId_, std::move(listener), nullptr});
    return lastId_;
  }
  void RemoveListener(ListenerId id) {
    for (auto& l : listeners_)
      if (l.id == id) l.fn = nullptr;
  }
  // Calls every listener in the order added; listeners added during the dispatch wait for the next.
  void Dispatch(Args... args) {
    size_t count = listeners_.size();
    ++dispatching_;
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
      auto& l = listeners_[i];
      if (!l.Live()) continue;
      Listener fn = l.fn;  // the listener may remove itself or clear the signal
      fn(args...);
    }
    if (--dispatching_ == 0) Prune();
  }
  void Clear() override {
    for (auto& l : listeners_) l.fn = nullptr;
    if (dispatching_ == 0) listeners_.clear();
  }
  size_t listenerCount() const {
    size_t n = 0;
    for (const auto& l : listeners_)
      if (l.Live()) ++n;
    return n;
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
    std::shared_ptr<ObjectLife> owner;  // null for an unowned listener
    bool Live() const { return fn && (!owner || owner->object); }
  };
  void Prune() {
    std::erase_if(listeners_, [](const Entry& e) { return !e.Live(); });
  }
  std::vector<Entry> listeners_;
  ListenerId lastId_ = 0;
  int dispatching_ = 0;
};

class SignalBus {
 public:
  template <class S>
  S& Get() {
    auto& slot = signals_[std::type_index(typeid(S))];
    if (!slot) slot = std::make_unique<S>();
    return static_cast<S&>(*slot);
  }
  void ClearAll() {
    for (auto& [type, signal] : signals_) signal->Clear();
  }

 private:
  std::unordered_map<std::type_index, std::unique_ptr<SignalBase>> signals_;
};

// The bus of the running engine.
SignalBus& CurrentSignalBus();

// The bus as game code names it: Signals::Get<SignalHarvest>().
struct Signals {
  template <class S>
  static S& Get() {
    return CurrentSignalBus().Get<S>();
  }
  static void ClearAll() { CurrentSignalBus().ClearAll(); }
};
