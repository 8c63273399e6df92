// The SDL sound output on the dummy driver: it opens where there is no sound card and takes
// the engine's requests.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/render/SdlAudioDevice.h"

namespace {

TEST(SdlAudioDevice, OpensOnTheDummyDriverAndPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(error);
  ASSERT_NE(device, nullptr) << error;
  EXPECT_EQ(device->driver(), "dummy");
  Engine engine;
  Audio& audio = engine.System<Audio>();
  audio.SetOutput(device.get());
  audio.SetMusicPlaying(true);
  audio.SetBusVolume(AudioBus::Sound, -6.0f);
  audio.Play(SoundEffect::LevelUp);
  audio.SetOutput(nullptr);
}

}  // namespace

#endif
