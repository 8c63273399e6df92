// WebAudioDevice: the web build's sound output: a Web Audio context whose script processor
// asks the game's SoundMixer for each block of samples, on the page's main thread (the same
// thread as the frames, so the mixer needs no lock). Browsers start audio only after a touch,
// a click or a key: the context resumes at the first one.
#pragma once

#include <memory>

#include "engine/audio/Audio.h"

class SoundMixer;

class WebAudioDevice final : public AudioOutput {
 public:
  // The device, or null when the browser has no Web Audio (the game then runs silently).
  static std::unique_ptr<WebAudioDevice> Open();
  ~WebAudioDevice() override;
  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;

  void PlayEffect(SoundEffect effect) override;
  void SetMusicPlaying(bool playing) override;
  void SetBusGain(AudioBus bus, float gain) override;

  // Called by the script processor: fills `frames` mono samples.
  void Fill(float* out, int frames);

 private:
  WebAudioDevice() = default;
  std::unique_ptr<SoundMixer> mixer_;
};
