// HouseDirtComponent: scattering the decal while authoring, and its vanishing.
#include "buildings/HouseDirtComponent.h"

#include "buildings/HouseRoomComponent.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/tween/Shortcuts.h"
#include "util/My.h"

// Scatters a dirt decal during layout and shrinks it away in play. Spawn links it to its room and,
// unless fix is set, gives it a random size and heading; Hide runs once, guarded by hidden.
HouseDirtComponent& HouseDirtComponent::Spawn(HouseRoomComponent& owner) {
  room = &owner;
  if (!fix) {
    Transform& t = transform();
    // Replaces the scale instead of multiplying it, so repeated layout passes do not accumulate.
    t.SetLocalScale(glm::vec3(My::Ran(0.8f, 1.25f)));
    const glm::vec3 euler = t.localEulerAngles();
    t.SetLocalEulerAngles({euler.x, My::Ran(0.0f, 360.0f), euler.z});
  }
  return *this;
}

void HouseDirtComponent::Hide() {
  if (hidden) return;
  hidden = true;
  GameObject* self = &gameObject();
  Ref<GameObject> keep(self);
  DOScale(transform(), 0.0f, My::Ran(0.5f, 2.0f)).OnComplete([keep] {
    // The tween ends later, so the Ref is checked before use.
    if (keep) keep->SetActive(false);
  });
}

void HouseDirtComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("fix", fix);
  f("room", room);
  f("hidden", hidden);
}
