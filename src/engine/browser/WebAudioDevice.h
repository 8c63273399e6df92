// WebAudioDevice: the web build's sound output: a Web Audio context whose AudioWorklet plays
// blocks of samples that the game's SoundMixer makes on the page's main thread (the thread of
// the frames, so the mixer needs no lock). The worklet keeps about a tenth of a second queued
// and asks for more as it plays; when the main thread is late it plays silence rather than
// stopping. Browsers start audio only after a touch, a click or a key: the context resumes at
// the first one. It suspends while the page is hidden and resumes when the page shows again.
// The sounds are synthesised by Prepare, called once the first frame is up (while the page waits
// for its tap), or else at the first block asked for after the player's first touch: never on
// the way to the first frame.
#pragma once

#include <memory>

#include "engine/audio/Audio.h"

class SoundMixer;

class WebAudioDevice final : public AudioOutput {
 public:
  // The device, or null when the browser has no Web Audio with worklets (the game then runs
  // silently).
  static std::unique_ptr<WebAudioDevice> Open();
  ~WebAudioDevice() override;
  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;

  void PlayEffect(const EffectPlay& play) override;
  void SetMusicPlaying(bool playing) override;
  void SetBusGain(AudioBus bus, float gain) override;
  void SetScene(const SoundScene& scene) override;

  // Makes the sounds, unless they are made.
  void Prepare();
  // Called when the worklet asks: fills `frames` mono samples.
  void Fill(float* out, int frames);

 private:
  WebAudioDevice() = default;
  int sampleRate_ = 0;
  std::unique_ptr<SoundMixer> mixer_;
};
