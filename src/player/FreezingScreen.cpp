// FreezingScreen: the vignette, the cue and the gauge from the player's freezing state.
#include "player/FreezingScreen.h"

#include <algorithm>

#include <glm/common.hpp>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/CharFreezingComponent.h"
#include "player/PlayerComponent.h"

void FreezingScreen::Start() {
  if (vignette) vigneteRect = vignette->GetComponent<RectTransform>();
}

void FreezingScreen::Upd(GameData& game) {
  if (!game.Player || !game.Player->freezing) return;
  const CharFreezingComponent& f = *game.Player->freezing;
  const float dt = engine().time().deltaTime();
  if (vigneteRect) {
    const glm::vec2 target = f.freezed ? vigneteCold : vigneteNormal;
    const float t = std::clamp(dt * (f.freezed ? 0.1f : 3.0f), 0.0f, 1.0f);
    vigneteRect->SetSizeDelta(glm::mix(vigneteRect->sizeDelta(), target, t));
  }
  if (frameText && cueShown_ != f.freezed) {
    const bool first = !cueShown_.has_value();
    cueShown_ = f.freezed;
    DOKill(*frameText);
    const float scale = f.freezed ? 1.0f : 0.0f;
    // The cue pops in and shrinks away instead of blinking; the first frame only sets it.
    if (first) frameText->SetLocalScale(glm::vec3(scale));
    else DOScale(*frameText, scale, kCueTime).SetEase(f.freezed ? EaseType::OutBack : EaseType::InQuad);
  }
  if (vignette) {
    const glm::vec4 target = f.freezed ? vignetteColor : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    vignette->color = glm::mix(vignette->color, target, std::clamp(dt * 3.0f, 0.0f, 1.0f));
  }
  if (filler) {
    // Both times must be above 0 in the content; a zero one shows an empty gauge.
    if (f.freezed) filler->fillAmount = f.unfreezingTime > 0.0f ? 1.0f - f.unfreezingTimer / f.unfreezingTime : 0.0f;
    else filler->fillAmount = f.freezeTime > 0.0f ? f.freezeTimer / f.freezeTime : 0.0f;
    filler->fillAmount = std::clamp(filler->fillAmount, 0.0f, 1.0f);
  }
}

void FreezingScreen::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("vignetteColor", vignetteColor);
  f("frame", frame);
  f("filler", filler);
  f("vignette", vignette);
  f("vigneteRect", vigneteRect);
  f("frameText", frameText);
  f("vigneteNormal", vigneteNormal);
  f("vigneteCold", vigneteCold);
}
