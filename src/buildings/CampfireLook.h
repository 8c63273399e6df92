// CampfireLook: what a campfire shows at its level. One model per level (the cold, unbuilt ring
// at level 0, then wider rings and taller stacks of logs), and a flame with its light and embers
// sized by the level. When the level rises, the new model pops in and the flame, its light and
// the embers grow to the new size with a short springy ease; at load they grow from nothing to
// the saved level's size, as the warm circle does. Level 0 shows no flame and lights nothing.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

class CampfireComponent;
class ParticleEffect;
class PointLight;

class CampfireLook : public Component {
 public:
  static constexpr float kGrowTime = 1.2f;  // the flame's growth at a level-up
  static constexpr float kPopTime = 0.5f;   // the new level's model springing to its size

  Ref<CampfireComponent> campfire;     // whose level is shown
  std::vector<Ref<GameObject>> levels;  // the model of level 0, 1, ...; the last one serves above
  std::vector<float> flameSizes;        // the flame's scale per level (0: none)
  Ref<Transform> flame;                 // scaled by the size; the light and embers follow it
  Ref<PointLight> light;                // its range and intensity as authored are those of size 1
  Ref<ParticleEffect> embers;           // its emission rate as authored is that of size 1

  // The level shown (-1 before the first frame) and the flame's size now.
  int shownLevel() const { return shownLevel_; }
  float size() const { return size_; }
  // The flame's size at `level` (0 past the table).
  float SizeAt(int level) const;

  void Start() override;
  void LateUpdate() override;
  void Fields(FieldVisitor& f) override;

 private:
  void Show(int level);
  void Apply();

  int shownLevel_ = -1;
  float size_ = 0.0f;
  float lightRange_ = 0.0f, lightIntensity_ = 0.0f, emberRate_ = 0.0f;  // as authored, at size 1
};
