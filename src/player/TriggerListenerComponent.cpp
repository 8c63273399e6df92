// The relay's four notifications. The order of the one- and two-argument lists differs between
// them on purpose: subscribers were written against exactly this order.
#include "player/TriggerListenerComponent.h"

#include "engine/physics/Collider.h"

namespace {
void Raise(Tarvel::Event<Transform&>& event, Transform& other) {
  if (event.HasSubscribers()) event.Invoke(other);
}
void Raise(Tarvel::Event<Transform&, Transform&>& event, Transform& other, Transform& own) {
  if (event.HasSubscribers()) event.Invoke(other, own);
}
}  // namespace

void TriggerListenerComponent::OnCollisionEnter(Collider& other) {
  Raise(CollisionEnterEvent, other.transform());
  Raise(CollisionEnterEvent2, other.transform(), transform());
}

void TriggerListenerComponent::OnCollisionExit(Collider& other) {
  Raise(CollisionExitEvent2, other.transform(), transform());
  Raise(CollisionExitEvent, other.transform());
}

void TriggerListenerComponent::OnTriggerEnter(Collider& other) {
  Raise(TriggerEnterEvent2, other.transform(), transform());
  Raise(TriggerEnterEvent, other.transform());
}

void TriggerListenerComponent::OnTriggerExit(Collider& other) {
  Raise(TriggerExitEvent2, other.transform(), transform());
  Raise(TriggerExitEvent, other.transform());
}
