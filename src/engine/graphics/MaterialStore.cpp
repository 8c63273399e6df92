// MaterialStore: frees the copies whose owners are gone, once the frame is over.
#include "engine/graphics/MaterialStore.h"

#include <algorithm>

Material& MaterialStore::Copy(const Material& original, const Object& owner) {
  assert(owner.alive() && "a material copy needs a living owner, or it would be freed at once");
  copies_.push_back({original.Clone(), owner.life()});
  return *copies_.back().material;
}

void MaterialStore::EndFrame() {
  // The end of the frame runs after due destroys, so an owner destroyed this frame is gone now.
  std::erase_if(copies_, [](const Entry& e) { return e.ownerLife->object == nullptr; });
}
