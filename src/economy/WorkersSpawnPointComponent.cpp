// WorkersSpawnPointComponent: hiding the authoring marker.
#include "economy/WorkersSpawnPointComponent.h"

#include "engine/Reflection.h"

// Only the marker is switched off; this component's transform goes on giving WorkersSystem the
// place for workers.
WorkersSpawnPointComponent& WorkersSpawnPointComponent::PreStart() {
  if (marker) marker->SetActive(false);
  return *this;
}

void WorkersSpawnPointComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("marker", marker);
}
