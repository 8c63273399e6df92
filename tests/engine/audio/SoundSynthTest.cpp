// The synthesised sounds and the two-bus mixer that plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSynth.h"

namespace {

constexpr int kRate = 22050;

float Peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

TEST(SoundSynth, EveryEffectIsShortAudibleAndInRange) {
  for (SoundEffect e : {SoundEffect::Strike, SoundEffect::PickUp, SoundEffect::Payment, SoundEffect::LevelUp}) {
    std::vector<float> s = SynthesizeEffect(e, kRate);
    EXPECT_GT(s.size(), static_cast<size_t>(kRate / 20)) << EnumName(e);
    EXPECT_LT(s.size(), static_cast<size_t>(kRate)) << EnumName(e) << " lasts under a second";
    EXPECT_GT(Peak(s), 0.2f) << EnumName(e);
    EXPECT_LE(Peak(s), 1.0f) << EnumName(e);
    EXPECT_LT(std::abs(s.back()), 0.05f) << EnumName(e) << " fades out instead of clicking";
  }
  EXPECT_EQ(SynthesizeEffect(SoundEffect::Strike, kRate), SynthesizeEffect(SoundEffect::Strike, kRate))
      << "the same on every run";
}

TEST(SoundSynth, TheAmbientLoopIsQuietAndJoinsItself) {
  std::vector<float> loop = SynthesizeAmbientLoop(kRate, 4.0f);
  ASSERT_EQ(loop.size(), static_cast<size_t>(kRate * 4));
  EXPECT_NEAR(Peak(loop), 0.25f, 1e-4f);
  float seam = std::abs(loop.back() - loop.front());
  float typicalStep = 0.0f;
  for (size_t i = 1; i < loop.size(); ++i) typicalStep = std::max(typicalStep, std::abs(loop[i] - loop[i - 1]));
  EXPECT_LE(seam, typicalStep * 1.5f) << "no click where the loop starts again";
}

TEST(SoundMixer, MixesEffectsAndMusicByBusGain) {
  SoundMixer mixer(kRate);
  std::vector<float> out(512, 1.0f);
  mixer.Mix(out.data(), 512);
  EXPECT_EQ(Peak(out), 0.0f) << "silence until something plays";

  mixer.PlayEffect(SoundEffect::Payment);
  mixer.Mix(out.data(), 512);
  float full = Peak(out);
  EXPECT_GT(full, 0.05f);

  SoundMixer quiet(kRate);
  quiet.SetBusGain(AudioBus::Sound, 0.5f);
  quiet.PlayEffect(SoundEffect::Payment);
  quiet.Mix(out.data(), 512);
  EXPECT_NEAR(Peak(out), full * 0.5f, 1e-5f);

  SoundMixer muted(kRate);
  muted.SetBusGain(AudioBus::Sound, 0.0f);
  muted.SetMusicPlaying(true);
  muted.PlayEffect(SoundEffect::Strike);
  muted.Mix(out.data(), 512);
  EXPECT_GT(Peak(out), 0.0f) << "the music bus plays on";
  muted.SetBusGain(AudioBus::Music, 0.0f);
  muted.Mix(out.data(), 512);
  EXPECT_EQ(Peak(out), 0.0f);
}

TEST(SoundMixer, VoicesEndAndAreCapped) {
  SoundMixer mixer(kRate);
  for (size_t i = 0; i < SoundMixer::kMaxVoices + 5; ++i) mixer.PlayEffect(SoundEffect::PickUp);
  EXPECT_EQ(mixer.voices(), SoundMixer::kMaxVoices);
  std::vector<float> out(kRate);
  mixer.Mix(out.data(), kRate);
  EXPECT_EQ(mixer.voices(), 0u) << "a played-out effect frees its voice";
  EXPECT_LE(Peak(out), 1.0f) << "many voices together are clamped";
}

}  // namespace
