// TriggerListenerComponent: the contact relay. Game code never overrides the engine's contact
// callbacks itself; it subscribes to a relay on the object with the collider and looks the other
// party up by its transform in the GameData maps.
#pragma once

#include "engine/Component.h"
#include "framework/Event.h"

class TriggerListenerComponent : public Component {
 public:
  // Subscribe with `relay.TriggerEnterEvent += handler` (appends, returns an id); `-= id` takes
  // that subscription out again. The "2" lists also pass the relay's own transform, so one
  // handler can serve many relays and still tell which one fired.
  Tarvel::Event<Transform&, Transform&> CollisionEnterEvent2;
  Tarvel::Event<Transform&, Transform&> CollisionExitEvent2;
  Tarvel::Event<Transform&> CollisionEnterEvent;
  Tarvel::Event<Transform&> CollisionExitEvent;
  Tarvel::Event<Transform&, Transform&> TriggerEnterEvent2;
  Tarvel::Event<Transform&, Transform&> TriggerExitEvent2;
  Tarvel::Event<Transform&> TriggerEnterEvent;
  Tarvel::Event<Transform&> TriggerExitEvent;

  void OnCollisionEnter(Collider& other) override;
  void OnCollisionExit(Collider& other) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};
