// CollisionListener: turns the engine's contact callbacks on its object into events carrying the
// other party's transform, for code that would rather subscribe than derive. A framework tool;
// the game's own contacts go through its contact relay instead.
#pragma once

#include "engine/Component.h"
#include "framework/Event.h"

namespace Tarvel {

class CollisionListener : public Component {
 public:
  Event<Transform&> CollisionEnterEvent;
  Event<Transform&> CollisionExitEvent;
  Event<Transform&> TriggerEnterEvent;
  Event<Transform&> TriggetExitEvent;

  void OnCollisionEnter(Collider& other) override;
  void OnCollisionExit(Collider& other) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace Tarvel
