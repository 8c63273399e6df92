// Contact callbacks to events.
#include "framework/CollisionListener.h"

#include "engine/physics/Collider.h"

namespace Tarvel {

namespace {
// Forwards contact callbacks to the matching events through one helper, which passes on the other
// collider's transform and skips the call when nobody has subscribed. Handlers run synchronously,
// inside the engine's callback.
void Raise(Event<Transform&>& event, Collider& other) {
  if (event.HasSubscribers()) event.Invoke(other.transform());
}
}  // namespace

void CollisionListener::OnCollisionEnter(Collider& other) { Raise(CollisionEnterEvent, other); }
void CollisionListener::OnCollisionExit(Collider& other) { Raise(CollisionExitEvent, other); }
void CollisionListener::OnTriggerEnter(Collider& other) { Raise(TriggerEnterEvent, other); }
void CollisionListener::OnTriggerExit(Collider& other) { Raise(TriggetExitEvent, other); }

}  // namespace Tarvel
