/*
 * Plays one named pulse under a cooldown and lets its panel row tune it. Prestart connects the
 * buttons, whose handlers change the kind or cooldown and then call Texts to refresh the row.
 * Vibro only starts the timer; HapticSetupSystem::Update counts it down.
 */
#include "settings/VibroSetupButtonComponent.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kCooldownStep = 0.01f;
}

void VibroSetupButtonComponent::Vibro() {
  if (timer > 0) return;
  // Copies the cooldown as it is now, so a change made with the buttons counts from the next pulse
  // on. With CD 0 no request is dropped.
  timer = CD;
  engine().System<Haptics>().Play(type);
}

void VibroSetupButtonComponent::Prestart(float cd) {
  CD = cd;
  if (CDPlus) CDPlus->onClick.AddListener(*this, [this] { PlusCD(); });
  if (CDMinus) CDMinus->onClick.AddListener(*this, [this] { MinusCD(); });
  if (changeType) changeType->onClick.AddListener(*this, [this] { ChangeType(); });
  Texts();
}

void VibroSetupButtonComponent::ChangeType() {
  type = NextHapticKind(type);
  // Bypasses the timer, so the new kind is felt even during a cooldown.
  engine().System<Haptics>().Play(type);
  Texts();
}

void VibroSetupButtonComponent::Texts() {
  if (vibroNameText) vibroNameText->text = vibroName + "\n" + EnumName(type);
  if (CDText) CDText->text = fmt::format("{:.2f}", CD);
}

void VibroSetupButtonComponent::PlusCD() {
  CD += kCooldownStep;
  Texts();
}

void VibroSetupButtonComponent::MinusCD() {
  // Stops at zero: 0.00 minus a step stays 0.00.
  CD = std::max(0.0f, CD - kCooldownStep);
  Texts();
}

void VibroSetupButtonComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("vibroName", vibroName);
  // NOTE: a component entry of a content file keeps "type" for its class name.
  f("hapticType", type);
  f("timer", timer);
  f("vibroNameText", vibroNameText);
  f("CDText", CDText);
  f("changeType", changeType);
  f("CDPlus", CDPlus);
  f("CDMinus", CDMinus);
  f("CD", CD);
}
