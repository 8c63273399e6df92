// Event<Args...>: the framework's multicast event, as the Bootstrap and the state machine raise
// them. Subscribers are called synchronously, in subscription order; raising an event nobody
// listens to does nothing. `event += handler` subscribes and returns an id; `event -= id` removes
// that subscriber again (the id stands in for "the same handler").
//
// It is the engine's Signal with the event spelling: a handler subscribed during a component's
// callback belongs to that component and is skipped once the component is destroyed, so an
// event outliving a subscriber never calls into a destroyed object.
#pragma once

#include <cstddef>
#include <utility>

#include "engine/Signals.h"

namespace Tarvel {

template <class... Args>
class Event : public Signal<Args...> {
 public:
  using Handler = typename Signal<Args...>::Listener;
  using HandlerId = typename Signal<Args...>::ListenerId;

  HandlerId operator+=(Handler handler) { return this->AddListener(std::move(handler)); }
  void operator-=(HandlerId id) { this->RemoveListener(id); }

  // Calls every subscriber in order; subscribers added meanwhile wait for the next raise.
  void Invoke(Args... args) { this->Dispatch(std::forward<Args>(args)...); }
  bool HasSubscribers() const { return this->listenerCount() > 0; }
};

}  // namespace Tarvel
