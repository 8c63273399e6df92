// WorkerClothComponent: drawing one variant of each outfit piece.
#include "economy/WorkerClothComponent.h"

#include "engine/Reflection.h"
#include "util/My.h"

// Each piece is drawn separately, so boots of one variant can go with a jacket of another.
WorkerClothComponent& WorkerClothComponent::PreStart() {
  for (auto* list : {&boots, &hands, &hats, &heads, &jackets, &pants}) Set(*list);
  return *this;
}

void WorkerClothComponent::Set(std::vector<Ref<GameObject>>& sets) {
  // Leaves before a draw from the empty range 0 to 0.
  if (sets.empty()) return;
  const int chosen = My::Ran(0, static_cast<int>(sets.size()));
  // Empty slots are skipped here but still count in the draw; drawing one leaves the piece with
  // nothing shown.
  for (int i = 0; i < static_cast<int>(sets.size()); ++i)
    if (sets[i]) sets[i]->SetActive(i == chosen);
}

void WorkerClothComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("boots", boots);
  f("hands", hands);
  f("hats", hats);
  f("heads", heads);
  f("jackets", jackets);
  f("pants", pants);
}
