// The sound service: decibel volumes per bus, mixers from content driving them, and the
// output being told what to play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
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
  std::vector<EffectPlay> plays;
  std::vector<SoundScene> scenes;
  bool music = false;
  float soundGain = -1.0f, musicGain = -1.0f;
  void PlayEffect(const EffectPlay& p) override {
    effects.push_back(p.effect);
    plays.push_back(p);
  }
  void SetMusicPlaying(bool playing) override { music = playing; }
  void SetBusGain(AudioBus bus, float gain) override { (bus == AudioBus::Sound ? soundGain : musicGain) = gain; }
  void SetScene(const SoundScene& scene) override { scenes.push_back(scene); }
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

// The variant and the pitch of each play: drawn within their ranges, varied, and the same again
// for the same seed, whatever the game's own random source does meanwhile.
TEST(Audio, EffectsVaryInVariantAndPitchReproduciblyPerSeed) {
  auto plays = [](uint32_t seed, bool gameDraws) {
    EngineSettings settings;
    settings.seed = seed;
    Engine engine(settings);
    RecordingOutput out;
    engine.System<Audio>().SetOutput(&out);
    for (int i = 0; i < 40; ++i) {
      if (gameDraws) engine.random().value();
      engine.System<Audio>().Play(SoundEffect::StepSnow);
    }
    engine.System<Audio>().SetOutput(nullptr);
    return out.plays;
  };
  std::vector<EffectPlay> first = plays(7, false);
  ASSERT_EQ(first.size(), 40u);
  std::set<int> variants;
  float low = 2.0f, high = 0.0f;
  const float spread = std::exp2(Audio::kPitchSpreadSemitones / 12.0f);
  for (const EffectPlay& p : first) {
    EXPECT_GE(p.variant, 0);
    EXPECT_LT(p.variant, kEffectVariants);
    EXPECT_GE(p.pitch, 1.0f / spread - 1e-6f);
    EXPECT_LE(p.pitch, spread + 1e-6f);
    variants.insert(p.variant);
    low = std::min(low, p.pitch);
    high = std::max(high, p.pitch);
  }
  EXPECT_EQ(variants.size(), static_cast<size_t>(kEffectVariants)) << "every variant is heard";
  EXPECT_GT(high - low, 0.02f) << "the pitch varies";
  std::vector<EffectPlay> again = plays(7, true);
  std::vector<EffectPlay> other = plays(8, false);
  auto same = [](const std::vector<EffectPlay>& a, const std::vector<EffectPlay>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const EffectPlay& x, const EffectPlay& y) { return x.variant == y.variant && x.pitch == y.pitch; });
  };
  EXPECT_TRUE(same(first, again)) << "the same seed sounds the same, and the game's draws do not shift it";
  EXPECT_FALSE(same(first, other));
}

// The frame's scene: the loudest crackle of the frame, silent in a frame no fire reports; the
// warmth kept until set again; sent only when it changed.
TEST(Audio, SendsTheFramesSceneWhenItChanges) {
  Engine engine;
  Audio& audio = engine.System<Audio>();
  RecordingOutput out;
  audio.SetOutput(&out);
  out.scenes.clear();
  audio.HearCrackle(0.2f);
  audio.HearCrackle(0.7f);
  audio.HearCrackle(0.4f);
  audio.SetWarmth(1.0f);
  engine.Tick(1.0f / 60.0f);
  ASSERT_EQ(out.scenes.size(), 1u);
  EXPECT_EQ(out.scenes.back(), (SoundScene{1.0f, 0.7f}));
  engine.Tick(1.0f / 60.0f);
  ASSERT_EQ(out.scenes.size(), 2u);
  EXPECT_EQ(out.scenes.back(), (SoundScene{1.0f, 0.0f})) << "no fire reported: silence; the warmth stays";
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(out.scenes.size(), 2u) << "nothing changed, nothing sent";
  audio.SetWarmth(std::nanf(""));
  audio.HearCrackle(5.0f);
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(out.scenes.back(), (SoundScene{0.0f, 1.0f})) << "out-of-range levels are clamped, a NaN warmth is cold";
  audio.SetOutput(nullptr);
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
