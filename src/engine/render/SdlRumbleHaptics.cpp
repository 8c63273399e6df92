// SdlRumbleHaptics: the pulse of each kind as a rumble of the two motors, and finding a device.
#include "engine/render/SdlRumbleHaptics.h"

#include <array>

#include <SDL.h>

#include "engine/Log.h"

namespace {

// Low- and high-frequency motor strengths and the length of one pulse.
struct Rumble {
  Uint16 low;
  Uint16 high;
  Uint32 ms;
};

// By HapticKind, None excepted: the notification kinds are longer, the impacts short knocks of
// rising weight; rigid is sharp (high motor), soft is dull (low motor).
constexpr std::array<Rumble, 9> kRumbles{{
    {0x0000, 0x3000, 20},  // Selection
    {0x4000, 0x8000, 60},  // Success
    {0x8000, 0x6000, 90},  // Warning
    {0xC000, 0x8000, 140},  // Failure
    {0x2000, 0x5000, 30},  // LightImpact
    {0x6000, 0x8000, 45},  // MediumImpact
    {0xC000, 0xC000, 60},  // HeavyImpact
    {0x3000, 0xFFFF, 25},  // RigidImpact
    {0x5000, 0x2000, 50},  // SoftImpact
}};

constexpr Uint32 kRescanMs = 2000;

}  // namespace

struct SdlRumbleHaptics::Device {
  SDL_Joystick* joystick = nullptr;
  Uint32 lastScan = 0;
  bool scanned = false;

  ~Device() {
    Close();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  void Close() {
    if (joystick) SDL_JoystickClose(joystick);
    joystick = nullptr;
  }

  // The attached device with rumble, looking for one when there is none (not too often).
  SDL_Joystick* Attached() {
    if (joystick && SDL_JoystickGetAttached(joystick)) return joystick;
    Close();
    const Uint32 now = SDL_GetTicks();
    if (scanned && now - lastScan < kRescanMs) return nullptr;
    scanned = true;
    lastScan = now;
    SDL_JoystickUpdate();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      SDL_Joystick* candidate = SDL_JoystickOpen(i);
      if (!candidate) continue;
      if (SDL_JoystickHasRumble(candidate)) {
        joystick = candidate;
        const char* name = SDL_JoystickName(candidate);
        Log::Info("Vibration: {}", name ? name : "a joystick");
        return joystick;
      }
      SDL_JoystickClose(candidate);
    }
    return nullptr;
  }
};

SdlRumbleHaptics::SdlRumbleHaptics() = default;
SdlRumbleHaptics::~SdlRumbleHaptics() = default;

std::unique_ptr<SdlRumbleHaptics> SdlRumbleHaptics::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    error = std::string("SDL joystick support: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlRumbleHaptics> out(new SdlRumbleHaptics());
  out->device_ = std::make_unique<Device>();
  return out;
}

void SdlRumbleHaptics::Play(HapticKind kind) {
  const auto index = static_cast<size_t>(kind);
  if (index >= kRumbles.size()) return;
  SDL_Joystick* joystick = device_->Attached();
  if (!joystick) return;
  const Rumble& r = kRumbles[index];
  // A device that stopped offering rumble (a wireless pad gone to sleep) is looked for again.
  if (SDL_JoystickRumble(joystick, r.low, r.high, r.ms) != 0) device_->Close();
}

std::string SdlRumbleHaptics::deviceName() const {
  if (!device_->joystick) return {};
  const char* name = SDL_JoystickName(device_->joystick);
  return name ? name : "a joystick";
}
