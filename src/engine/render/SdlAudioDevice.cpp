// SdlAudioDevice: opening the device (with the dummy fallback) and the mixing callback.
#include "engine/render/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/audio/SoundSynth.h"

namespace {
constexpr int kSampleRate = 44100;
}

struct SdlAudioDevice::Device {
  SDL_AudioDeviceID id = 0;
  std::unique_ptr<SoundMixer> mixer;
  bool started = false;

  static void Callback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<Device*>(user);
    self->mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
  }

  ~Device() {
    if (id) SDL_CloseAudioDevice(id);
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Runs `change` on the mixer while the audio thread is held off it.
  template <class Fn>
  void Locked(Fn&& change) {
    SDL_LockAudioDevice(id);
    change(*mixer);
    SDL_UnlockAudioDevice(id);
  }
};

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
  std::unique_ptr<SdlAudioDevice> out(new SdlAudioDevice());
  out->device_ = std::make_unique<Device>();
  Device& d = *out->device_;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  d.started = true;
  d.mixer = std::make_unique<SoundMixer>(kSampleRate);
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &Device::Callback;
  want.userdata = &d;
  d.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!d.id) {
    // No sound card here: the dummy driver keeps the same code path, without sound.
    Log::Info("No audio device ({}); sound is off", SDL_GetError());
    SDL_AudioQuit();
    if (SDL_AudioInit("dummy") != 0 || !(d.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0))) {
      error = std::string("cannot open an audio device, not even the dummy one: ") + SDL_GetError();
      return nullptr;
    }
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  out->driver_ = driver ? driver : "?";
  SDL_PauseAudioDevice(d.id, 0);
  return out;
}

SdlAudioDevice::~SdlAudioDevice() = default;

void SdlAudioDevice::PlayEffect(SoundEffect effect) {
  device_->Locked([&](SoundMixer& m) { m.PlayEffect(effect); });
}

void SdlAudioDevice::SetMusicPlaying(bool playing) {
  device_->Locked([&](SoundMixer& m) { m.SetMusicPlaying(playing); });
}

void SdlAudioDevice::SetBusGain(AudioBus bus, float gain) {
  device_->Locked([&](SoundMixer& m) { m.SetBusGain(bus, gain); });
}
