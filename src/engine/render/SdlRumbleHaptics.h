// SdlRumbleHaptics: haptic pulses as SDL rumble on the first joystick or game controller that
// offers it. Without such a device pulses are dropped; a device plugged in later is found at
// the next pulse (looked for at most every two seconds).
#pragma once

#include <memory>
#include <string>

#include "engine/haptics/Haptics.h"

class SdlRumbleHaptics final : public HapticsBackend {
 public:
  // Starts SDL's joystick support; null, with `error` set, when it cannot.
  static std::unique_ptr<SdlRumbleHaptics> Open(std::string& error);
  ~SdlRumbleHaptics() override;
  SdlRumbleHaptics(const SdlRumbleHaptics&) = delete;
  SdlRumbleHaptics& operator=(const SdlRumbleHaptics&) = delete;

  void Play(HapticKind kind) override;
  // The device that rumbles, or empty while none does.
  std::string deviceName() const;

 private:
  struct Device;
  SdlRumbleHaptics();
  std::unique_ptr<Device> device_;
};
