// The mixer: effects and music by bus gain, the voice limit, the cold-to-warm cross-fade and
// the crackle's level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/PeakLimiter.h"
#include "engine/audio/SoundMixer.h"
#include "support/SoundSamples.h"

namespace sound_mixer_test {
namespace {

// Plays effects, music and crackle through a SoundMixer block by block and measures the samples it
// returns. The mixers share the one bank from Bank(), while each test makes its own mixers,
// because a mixer carries voices, loop position, warmth and crackle level from one Mix to the
// next. That carried state makes the order and the length of the Mix calls part of each test:
// mixing a block is how time passes.
constexpr int kRate = 22050;

using test_support::Peak;

// One bank for the whole file: making it is the slow part.
std::shared_ptr<const SoundBank> Bank() {
  // Built on the first call and kept until the program ends. The bank is const, so no test can
  // change the sounds another one compares against.
  static std::shared_ptr<const SoundBank> bank = std::make_shared<SoundBank>(kRate);
  return bank;
}

// The first variant at its natural pitch, so that two mixers given the same effect play the same
// samples.
EffectPlay Plain(SoundEffect e) { return {e, 0, 1.0f}; }

TEST(SoundMixer, MixesEffectsAndMusicByBusGain) {
  SoundMixer mixer(kRate, Bank());
  // Filled with ones, so the silence below also shows that Mix overwrites the buffer and does not
  // add to it.
  std::vector<float> out(512, 1.0f);
  mixer.Mix(out.data(), 512);
  EXPECT_EQ(Peak(out), 0.0f) << "silence until something plays";

  mixer.PlayEffect(Plain(SoundEffect::Payment));
  mixer.Mix(out.data(), 512);
  float full = Peak(out);
  EXPECT_GT(full, 0.05f);

  // A fresh mixer starts the effect from its first sample again; the one above is already 512
  // samples into it. Half the gain gives half the peak only while neither mix reaches the
  // limiter's ceiling, since limiting is not proportional.
  SoundMixer quiet(kRate, Bank());
  quiet.SetBusGain(AudioBus::Sound, 0.5f);
  quiet.PlayEffect(Plain(SoundEffect::Payment));
  quiet.Mix(out.data(), 512);
  EXPECT_NEAR(Peak(out), full * 0.5f, 1e-5f);

  SoundMixer muted(kRate, Bank());
  muted.SetBusGain(AudioBus::Sound, 0.0f);
  muted.SetMusicPlaying(true);
  muted.PlayEffect(Plain(SoundEffect::Strike));
  muted.SetScene({0.0f, 1.0f});
  muted.Mix(out.data(), 512);
  EXPECT_GT(Peak(out), 0.0f) << "the music bus plays on";
  muted.SetBusGain(AudioBus::Music, 0.0f);
  muted.Mix(out.data(), 512);  // the limiter's look-ahead still holds the last 1.5 ms of music
  muted.Mix(out.data(), 512);
  EXPECT_EQ(Peak(out), 0.0f) << "and with both buses muted, the crackle too is silent";
}

TEST(SoundMixer, VoicesEndAndAreCapped) {
  SoundMixer mixer(kRate, Bank());
  for (size_t i = 0; i < SoundMixer::kMaxVoices + 5; ++i) mixer.PlayEffect(Plain(SoundEffect::PickUp));
  EXPECT_EQ(mixer.voices(), SoundMixer::kMaxVoices);
  std::vector<float> out(kRate);
  mixer.Mix(out.data(), kRate);
  EXPECT_EQ(mixer.voices(), 0u) << "a played-out effect frees its voice";
  EXPECT_LE(Peak(out), PeakLimiter::kCeiling) << "many voices together are limited below full scale";
}

TEST(SoundMixer, APitchedPlayRunsFasterAndWithoutABankNothingPlays) {
  SoundMixer mixer(kRate, nullptr);
  mixer.PlayEffect(Plain(SoundEffect::LevelUp));
  EXPECT_EQ(mixer.voices(), 0u) << "asked for before the sounds are made: dropped";
  mixer.SetBank(Bank());
  const size_t length = Bank()->effects[static_cast<size_t>(SoundEffect::LevelUp)][0].size();
  // Time enough for a play at 1.2 but not for one at 0.9. With a sound of 12000 samples this is
  // about 10008: at 1.2 that runs through some 12009 samples of the sound, past its end, while at
  // 0.9 it reaches only about 9007 and the voice is still held.
  const int upTo = static_cast<int>(static_cast<float>(length) / 1.2f) + 8;
  std::vector<float> out(static_cast<size_t>(upTo));
  mixer.PlayEffect({SoundEffect::LevelUp, 0, 1.2f});
  mixer.Mix(out.data(), upTo);
  EXPECT_EQ(mixer.voices(), 0u) << "a play at 1.2 ends in a 1.2th of the time";
  mixer.PlayEffect({SoundEffect::LevelUp, 0, 0.9f});
  mixer.Mix(out.data(), upTo);
  EXPECT_EQ(mixer.voices(), 1u);
}

// The music bus alone (no effects): what `mixer` plays over `frames`.
std::vector<float> MusicBus(SoundMixer& mixer, int frames) {
  std::vector<float> out(static_cast<size_t>(frames)), sound(out.size()), music(out.size());
  // The call also moves the mixer's loop position and fade on by `frames`, so a test can call this
  // and drop the result just to let time pass.
  mixer.Mix(out.data(), sound.data(), music.data(), frames);
  return music;
}

TEST(SoundMixer, CrossfadesFromTheColdLoopToTheWarmOneByWarmth) {
  const SoundBank& bank = *Bank();
  ASSERT_EQ(bank.musicRate, kRate) << "below 32 kHz the music plays at the output rate, sample for sample";
  SoundMixer mixer(kRate, Bank());
  mixer.SetMusicPlaying(true);
  mixer.SetScene({0.0f, 0.0f});
  const int block = 1024;
  std::vector<float> music = MusicBus(mixer, block);
  // Output sample i is held against loop sample i with no offset: the music bus is taken without
  // the limiter's delay.
  for (int i = 0; i < block; ++i) ASSERT_FLOAT_EQ(music[i], bank.coldMusic[i]) << "cold: the cold loop alone, at " << i;

  mixer.SetScene({1.0f, 0.0f});
  const int half = static_cast<int>(SoundMixer::kCrossfadeSeconds / 2.0f * kRate);
  MusicBus(mixer, half);
  EXPECT_NEAR(mixer.warmth(), 0.5f, 0.01f) << "half-way after half the fade's time";
  // Equal power on the way: the loops at the cosine and the sine of the warmth's quarter turn.
  const size_t at = static_cast<size_t>(block + half);
  music = MusicBus(mixer, 32);
  // At a warmth of 0.5 both gains are 0.7071 and their squares add up to 1, so the fade does not
  // dip in loudness half-way.
  const float w = mixer.warmth() * 1.5707963f;
  EXPECT_NEAR(music[0], bank.coldMusic[at] * std::cos(w) + bank.warmMusic[at] * std::sin(w), 1e-5f);

  // With the 32 samples above, the two halves cover the whole fade even though each was cut down
  // to a whole number of samples, so the warmth ends at exactly 1.
  MusicBus(mixer, half);
  EXPECT_EQ(mixer.warmth(), 1.0f);
  // Both loops share one position that has been running since the first block, so the warm loop is
  // heard from here and not from its start. The comparison wraps round the loop's length.
  const size_t from = at + 32 + static_cast<size_t>(half);
  music = MusicBus(mixer, block);
  for (int i = 0; i < block; ++i)
    ASSERT_NEAR(music[i], bank.warmMusic[(from + i) % bank.warmMusic.size()], 1e-6f) << "warm: the warm loop alone";

  SoundMixer off(kRate, Bank());
  off.SetScene({1.0f, 0.0f});
  EXPECT_EQ(off.warmth(), 1.0f) << "the first scene is where the music starts, not a fade";
  EXPECT_EQ(Peak(MusicBus(off, block)), 0.0f) << "the music switch off: no music";
}

TEST(SoundMixer, TheCrackleEasesToTheScenesLevelOnTheSoundBus) {
  const std::vector<float>& crackle = Bank()->crackle;
  SoundMixer mixer(kRate, Bank());
  std::vector<float> out(kRate), sound(out.size()), music(out.size());
  // The level heard over 32 samples from `first`, the loop being at `position` there.
  auto level = [&](size_t first, size_t position) {
    // Finds the factor that best fits the output to the loop: the sum of sound times loop over the
    // sum of loop squared. If the sound is 0.6 times the loop, the result is 0.6. The tiny start
    // value keeps a silent stretch of the loop from dividing by zero.
    double along = 0.0, energy = 1e-12;
    for (size_t i = 0; i < 32; ++i) {
      const float c = crackle[(position + i) % crackle.size()];
      along += static_cast<double>(sound[first + i]) * c;
      energy += static_cast<double>(c) * c;
    }
    return along / energy;
  };
  mixer.SetScene({0.0f, 1.0f});
  mixer.Mix(out.data(), sound.data(), music.data(), kRate);
  EXPECT_LT(level(0, 0), 0.01) << "eased in, not switched on";
  // An exponential approach covers 1 - exp(-t / T) of the way in t seconds. With a T of 0.5, for
  // example, one second would reach 0.86.
  EXPECT_NEAR(level(kRate - 32, kRate - 32), 1.0 - std::exp(-1.0 / SoundMixer::kCrackleEaseSeconds), 0.01)
      << "a second later, most of the way";
  EXPECT_EQ(Peak(music), 0.0f) << "the crackle is not music";
  mixer.SetScene({0.0f, 0.25f});
  mixer.Mix(out.data(), sound.data(), music.data(), kRate);
  // The second ease starts from the level the first one reached, not from 1. With the same example
  // T of 0.5 it goes from 0.86 to 0.25 + 0.61 * 0.14, about 0.33. The sound buffer starts afresh
  // with this Mix but the loop runs on, hence the position of 2 * kRate - 32 below.
  const double eased = 0.25 + (1.0 - std::exp(-1.0 / SoundMixer::kCrackleEaseSeconds) - 0.25) * std::exp(-1.0 / SoundMixer::kCrackleEaseSeconds);
  EXPECT_NEAR(level(kRate - 32, 2 * kRate - 32), eased, 0.01) << "and down towards a far fire's level";
}

}  // namespace
}  // namespace sound_mixer_test
