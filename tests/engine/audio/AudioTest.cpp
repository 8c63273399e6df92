// The sound service: decibel volumes per bus, mixers from content driving them, and the
// output being told what to play.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"

namespace {

class RecordingOutput final : public AudioOutput {
 public:
  std::vector<SoundEffect> effects;
  bool music = false;
  float soundGain = -1.0f, musicGain = -1.0f;
  void PlayEffect(SoundEffect e) override { effects.push_back(e); }
  void SetMusicPlaying(bool playing) override { music = playing; }
  void SetBusGain(AudioBus bus, float gain) override { (bus == AudioBus::Sound ? soundGain : musicGain) = gain; }
};

TEST(Audio, DecibelsBecomeLinearGains) {
  const std::pair<float, float> cases[] = {{0.0f, 1.0f},    {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-80.0f, 0.0f},
                                           {-200.0f, 0.0f}, {6.0f, 1.0f} /* never louder than full */};
  for (auto [db, gain] : cases) EXPECT_NEAR(Audio::Gain(db), gain, 1e-4f) << db << " dB";
}

TEST(Audio, TellsItsOutputTheVolumesAndWhatToPlay) {
  Engine engine;
  Audio& audio = engine.System<Audio>();
  audio.SetBusVolume(AudioBus::Music, -80.0f);
  audio.SetMusicPlaying(true);
  audio.Play(SoundEffect::Strike);  // no output yet: remembered, not heard

  RecordingOutput out;
  audio.SetOutput(&out);
  EXPECT_EQ(out.soundGain, 1.0f) << "a new output gets the current volumes";
  EXPECT_EQ(out.musicGain, 0.0f);
  EXPECT_TRUE(out.music);
  EXPECT_TRUE(out.effects.empty());
  audio.Play(SoundEffect::Payment);
  audio.SetBusVolume(AudioBus::Sound, -20.0f);
  EXPECT_EQ(out.effects, std::vector<SoundEffect>{SoundEffect::Payment});
  EXPECT_NEAR(out.soundGain, 0.1f, 1e-5f);
  EXPECT_EQ(audio.played(), (std::vector<SoundEffect>{SoundEffect::Strike, SoundEffect::Payment}));
  audio.SetOutput(nullptr);
  audio.Play(SoundEffect::LevelUp);
  EXPECT_EQ(out.effects.size(), 1u);
}

TEST(Audio, AMixersVolumeDrivesItsBus) {
  RegisterAudioTypes();
  ASSERT_NE(TypeRegistry::Instance().Find("AudioMixer"), nullptr);
  Engine engine;
  AudioMixer music;
  music.bus = AudioBus::Music;
  EXPECT_TRUE(music.SetFloat("Volume", -80.0f));
  EXPECT_EQ(engine.System<Audio>().BusVolume(AudioBus::Music), -80.0f);
  EXPECT_EQ(engine.System<Audio>().BusVolume(AudioBus::Sound), 0.0f);
  float v = 1.0f;
  EXPECT_TRUE(music.GetFloat("Volume", v));
  EXPECT_EQ(v, -80.0f);

  LogCapture log;
  EXPECT_FALSE(music.SetFloat("Pitch", 2.0f));
  EXPECT_FALSE(music.GetFloat("Pitch", v));
  EXPECT_TRUE(log.Contains("Pitch")) << "a parameter the mixer does not expose is reported";
}

}  // namespace
