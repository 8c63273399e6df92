// SdlAudioDevice: the window's sound output: an SDL audio device fed by a SoundMixer from
// SDL's audio thread. The sounds are synthesised on a thread of their own, off the way to the
// first frame; effects asked for before they are ready are not heard. When no device opens (no
// sound card), it falls back to SDL's dummy driver, so the game runs the same, silently. SDL
// stays inside the .cpp.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/Audio.h"

class SdlAudioDevice final : public AudioOutput {
 public:
  // The device, or null with `error` saying why even the dummy driver failed.
  static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // The SDL driver in use ("pulseaudio", "alsa", "dummy").
  const std::string& driver() const { return driver_; }

  void PlayEffect(const EffectPlay& play) override;
  void SetMusicPlaying(bool playing) override;
  void SetBusGain(AudioBus bus, float gain) override;
  void SetScene(const SoundScene& scene) override;

  struct Device;  // the SDL side (SdlAudioDevice.cpp)

 private:
  SdlAudioDevice() = default;
  std::unique_ptr<Device> device_;
  std::string driver_;
};
