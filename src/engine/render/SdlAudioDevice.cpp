// SdlAudioDevice: opening the device (with the dummy fallback) and the mixing callback.
#include "engine/render/SdlAudioDevice.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>

#include <SDL.h>

#include "engine/Log.h"
#include "engine/audio/SoundMixer.h"

namespace {
constexpr int kSampleRate = 44100;
}

struct SdlAudioDevice::Device {
  SDL_AudioDeviceID id = 0;
  std::unique_ptr<SoundMixer> mixer;
  // The sounds, synthesised on a thread of their own while the window opens; the mixer takes
  // them at the first block after they are ready and plays silence until then.
  std::future<std::shared_ptr<const SoundBank>> bank;
  bool started = false;

  static void Callback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<Device*>(user);
    if (self->bank.valid() && self->bank.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      self->mixer->SetBank(self->bank.get());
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

namespace {
// Why this machine has no sound (no ALSA card and no sound server), or empty.
std::string NoSoundHere() {
  std::error_code ec;
  if (std::filesystem::exists("/dev/snd", ec)) return {};
  if (std::getenv("PULSE_SERVER")) return {};
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    for (const char* socket : {"/pulse/native", "/pipewire-0"})
      if (std::filesystem::exists(std::string(runtime) + socket, ec)) return {};
  }
  return "no sound card and no sound server";
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
  std::unique_ptr<SdlAudioDevice> out(new SdlAudioDevice());
  out->device_ = std::make_unique<Device>();
  Device& d = *out->device_;
  // NOTE: on a machine with no sound at all, ALSA's probe prints a screenful of errors on
  // standard error before SDL gives up; go straight to the dummy driver there instead.
  if (!std::getenv("SDL_AUDIODRIVER") && !NoSoundHere().empty()) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  d.started = true;
  d.mixer = std::make_unique<SoundMixer>(kSampleRate, nullptr);
  d.bank = std::async(std::launch::async, [] { return std::shared_ptr<const SoundBank>(std::make_shared<SoundBank>(kSampleRate)); });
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

void SdlAudioDevice::PlayEffect(const EffectPlay& play) {
  device_->Locked([&](SoundMixer& m) { m.PlayEffect(play); });
}

void SdlAudioDevice::SetMusicPlaying(bool playing) {
  device_->Locked([&](SoundMixer& m) { m.SetMusicPlaying(playing); });
}

void SdlAudioDevice::SetBusGain(AudioBus bus, float gain) {
  device_->Locked([&](SoundMixer& m) { m.SetBusGain(bus, gain); });
}

void SdlAudioDevice::SetScene(const SoundScene& scene) {
  device_->Locked([&](SoundMixer& m) { m.SetScene(scene); });
}
