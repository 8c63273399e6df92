// FillZoneComponent: a stand-here-to-confirm area. While a collider with the target tag is in
// the zone's trigger the gauge fills over `time`; leaving drains it over `zeroTime`, both at the
// full-range rate from wherever the gauge stands. Full, it empties at once and sends SignalFillZone.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/tween/Tween.h"

class Image;

class FillZoneComponent : public Component {
 public:
  Ref<Image> fillImage;
  std::string targetTag = "Player";
  float value = 0;     // 0..1
  float time = 1;      // seconds from empty to full
  float zeroTime = 1;  // seconds from full to empty
  SequenceHandle sequence;
  uint64_t uid = 0;  // the running sequence's number: one more at each start, to tell them apart

  void Launch(float timer);
  void Zero(float time);
  void Done();
  void KillSequence();
  void SetSequence();

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void Fields(FieldVisitor& f) override;

 private:
  bool IsTarget(const Collider& other) const;
  void TweenValue(float end, float duration, bool completes);
};
