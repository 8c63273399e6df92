// FreezingScreen: the player's cold on the HUD: a frost vignette that creeps in while frozen and
// leaves quickly once thawed, the "frozen" cue (popping in and out), and a gauge of the warmth left (or, while
// frozen, of the thaw's progress).
#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Transform.h"

class GameData;
class Image;
class RectTransform;

class FreezingScreen : public Component {
 public:
  glm::vec4 vignetteColor{0.75f, 0.88f, 1.0f, 0.85f};
  Ref<Image> frame;               // decoration around the gauge; not driven
  Ref<Image> filler;              // the gauge
  Ref<Image> vignette;
  Ref<RectTransform> vigneteRect; // of `vignette`, fetched at the first frame
  Ref<Transform> frameText;       // the frozen cue
  glm::vec2 vigneteNormal{2600.0f, 4600.0f};  // warm or not yet frozen: the frost lies off screen
  glm::vec2 vigneteCold{1080.0f, 1920.0f};

  void Start() override;
  // Each frame, from FreezingSystem; reads the player's CharFreezingComponent.
  void Upd(GameData& game);

  void Fields(FieldVisitor& f) override;

  static constexpr float kCueTime = 0.3f;  // seconds the cue takes to pop in or shrink away

 private:
  std::optional<bool> cueShown_;  // the cue is shown or on its way in; unset before the first frame
};
