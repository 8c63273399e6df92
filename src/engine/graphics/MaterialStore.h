// MaterialStore: owns the run-time copies of materials that scene objects hold by plain pointer
// (an image given its own copy of a shared material so that greying it greys nothing else).
// A copy belongs to the store and lives as long as its owner object: it is freed at the end of
// the first frame in which the owner has been destroyed, so no holder outlives it.
#pragma once

#include <memory>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/graphics/Material.h"

class MaterialStore : public EngineSystem {
 public:
  // A new copy of `original`, kept while `owner` is alive. The owner is the object that holds
  // the copy (the image whose material it becomes); anything else pointing at the copy must not
  // outlive the owner.
  Material& Copy(const Material& original, const Object& owner);

  // Copies currently kept (for tests and the debug dump).
  size_t copyCount() const { return copies_.size(); }

  void EndFrame() override;

 private:
  struct Entry {
    std::unique_ptr<Material> material;
    std::shared_ptr<ObjectLife> ownerLife;
  };
  std::vector<Entry> copies_;
};
