// FillZoneComponent: the fill and drain tweens and the announcement when full.
#include "economy/FillZoneComponent.h"


#include "economy/SignalFillZone.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTweens.h"

void FillZoneComponent::Start() {
  if (fillImage) fillImage->fillAmount = value;
  Zero(value * zeroTime);
}

bool FillZoneComponent::IsTarget(const Collider& other) const { return other.gameObject().tag == targetTag; }

// Only the missing part is timed: at 0.25 with a time of 1, filling takes 0.75 seconds.
void FillZoneComponent::OnTriggerEnter(Collider& other) {
  if (IsTarget(other)) Launch((1.0f - value) * time);
}

void FillZoneComponent::OnTriggerExit(Collider& other) {
  if (IsTarget(other)) Zero(value * zeroTime);
}

// Expects the fresh sequence KillSequence leaves behind. The image gets a separate tween with the
// same end and duration, so picture and value move together.
void FillZoneComponent::TweenValue(float end, float duration, bool completes) {
  Tween& tween = DOTo<float>(*this, [this] { return value; }, [this](float v) { value = v; }, end, duration);
  if (completes) tween.OnComplete([this] { Done(); });
  if (Sequence* running = sequence.get()) running->Append(tween);
  if (fillImage) DOFillAmount(*fillImage, end, duration);
  SetSequence();
}

void FillZoneComponent::Launch(float timer) {
  KillSequence();
  TweenValue(1.0f, timer, true);
}

void FillZoneComponent::Zero(float duration) {
  KillSequence();
  TweenValue(0.0f, duration, false);
}

// The signal goes out last, when the gauge is already empty, so a listener sees the zone reset.
void FillZoneComponent::Done() {
  KillSequence();
  value = 0.0f;
  if (fillImage) fillImage->fillAmount = 0.0f;
  Signals::Get<SignalFillZone>().Dispatch(this);
}

// The image's tween is not part of the sequence and has to be killed separately, or it would go on
// against the next one.
void FillZoneComponent::KillSequence() {
  sequence.Kill();
  if (fillImage) DOKill(*fillImage);
  sequence = DOSequence(*this);
}

void FillZoneComponent::SetSequence() {
  ++uid;
}

void FillZoneComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("fillImage", fillImage);
  f("targetTag", targetTag);
  f("value", value);
  f("time", time);
  f("zeroTime", zeroTime);
}
