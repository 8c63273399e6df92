// CampfireLook: the level's model and the flame's eased growth.
#include "buildings/CampfireLook.h"

#include <algorithm>

#include "buildings/CampfireComponent.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/PointLight.h"
#include "engine/tween/Shortcuts.h"

// Each late frame compares the campfire's level with the one on show; a change swaps the model and
// starts a tween of a single size value, and each step of that tween passes the value on to the
// flame, the light and the embers. Start has to store the authored light and ember values before
// the first tween step, because Apply multiplies the stored values and overwrites the live ones.
float CampfireLook::SizeAt(int level) const {
  if (level < 0 || static_cast<size_t>(level) >= flameSizes.size()) return 0.0f;
  return std::max(0.0f, flameSizes[static_cast<size_t>(level)]);
}

// At the start, not at Awake: the light's and the embers' authored values are what they are
// once every object of the scene has been set up.
void CampfireLook::Start() {
  if (!campfire) Log::Error("CampfireLook on '{}': 'campfire' is not set; it shows level 0", gameObject().name);
  if (light) {
    lightRange_ = light->range;
    lightIntensity_ = light->intensity;
  }
  if (embers) emberRate_ = embers->emissionRate;
  Apply();
}

void CampfireLook::LateUpdate() {
  const int level = campfire ? std::max(0, campfire->data->level) : 0;
  if (level != shownLevel_) Show(level);
}

void CampfireLook::Show(int level) {
  // shownLevel_ is still -1 on the first call, so the model shown at load appears without the pop.
  const bool levelUp = shownLevel_ >= 0;
  shownLevel_ = level;
  // Levels past the last model reuse it: with three models, level 5 gives min(5, 2) = 2.
  const size_t shown = levels.empty() ? 0 : std::min(static_cast<size_t>(level), levels.size() - 1);
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i]) levels[i]->SetActive(i == shown);
  if (levelUp && shown < levels.size() && levels[shown]) {
    Transform& model = levels[shown]->transform();
    model.SetLocalScale(glm::vec3(0.8f));
    DOScale(model, 1.0f, kPopTime).SetEase(EaseType::OutBack);
  }
  // Ends a growth still running, so that two tweens never write size_ against each other.
  DOKill(*this);
  DOFloat(*this, [this] { return size_; }, [this](float s) { size_ = s; }, SizeAt(level), kGrowTime)
      .SetEase(EaseType::OutBack)
      .OnUpdate([this] { Apply(); });
}

void CampfireLook::Apply() {
  // OutBack swings past its target, so a flame shrinking to 0 would briefly get a negative scale
  // without this clamp.
  const float s = std::max(0.0f, size_);
  if (flame) flame->SetLocalScale(glm::vec3(s));
  if (light) {
    light->range = lightRange_ * s;
    // Only the range grows past the authored value: at size 1.5 the range is 1.5 times as large,
    // while the intensity stays at 1.0 times.
    light->intensity = lightIntensity_ * std::min(s, 1.0f);
  }
  if (embers) embers->emissionRate = emberRate_ * s;
}

void CampfireLook::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("campfire", campfire);
  f("levels", levels);
  f("flameSizes", flameSizes);
  f("flame", flame);
  f("light", light);
  f("embers", embers);
}
