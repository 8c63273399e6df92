// PlayerClothComponent: showing the outfit piece of each upgrade level.
#include "player/PlayerClothComponent.h"

#include "engine/Reflection.h"

namespace {
// Compares each index with the level, so a negative level hides the whole list as well; unset
// entries are skipped.
void ShowOnly(const std::vector<Ref<GameObject>>& pieces, int level) {
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i]) pieces[i]->SetActive(static_cast<int>(i) == level);
}
}  // namespace

// The four lists switch independently, so their lengths may differ. The speed level picks the
// boots.
void PlayerClothComponent::Set(int clothLevel, int axesLevel, int speedLevel, int bagLevel) {
  ShowOnly(clothes, clothLevel);
  ShowOnly(axes, axesLevel);
  ShowOnly(bags, bagLevel);
  ShowOnly(boots, speedLevel);
}

void PlayerClothComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("clothes", clothes);
  f("axes", axes);
  f("bags", bags);
  f("boots", boots);
}
