// Event<Args...>: the framework's multicast event, as the Bootstrap and the state machine raise
// them. Subscribers are called synchronously, in subscription order; raising an event nobody
// listens to does nothing. `event.AddListener(owner, handler)` subscribes and returns an id;
// `RemoveListener(id)` removes that subscriber again (the id stands in for "the same handler").
//
// It is the engine's Signal with the event spelling: a handler belongs to the owner named when
// it subscribes and is skipped once that owner is destroyed, so an event outliving a subscriber
// never calls into a destroyed object.
#pragma once

#include <utility>

#include "engine/Signals.h"

namespace Tarvel {

template <class... Args>
class Event : public Signal<Args...> {
 public:
  using Handler = typename Signal<Args...>::Listener;
  using HandlerId = typename Signal<Args...>::ListenerId;

  // Calls every subscriber in order; subscribers added meanwhile wait for the next raise.
  void Invoke(Args... args) { this->Dispatch(std::forward<Args>(args)...); }
  bool HasSubscribers() const { return this->listenerCount() > 0; }
};

}  // namespace Tarvel
