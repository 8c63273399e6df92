// A minute of the bot's play on the shipped content, heard through the real mixer offline: each
// frame's share of samples is mixed as the frame ends, as a device would ask for them. The
// master bus never reaches full scale; the music and the effects are both heard; the player's
// steps, strikes and pick-ups are among the effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "app/AutoplayBot.h"
#include "engine/audio/Audio.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/SoundMixer.h"
#include "support/GameRun.h"

namespace bot_audio_test {
namespace {

constexpr int kRate = 44100;

// An output that mixes offline and keeps what each bus carried.
class OfflineOutput final : public AudioOutput {
 public:
  OfflineOutput() : mixer_(kRate) {}

  void PlayEffect(const EffectPlay& play) override {
    heard.insert(play.effect);
    mixer_.PlayEffect(play);
  }
  void SetMusicPlaying(bool playing) override { mixer_.SetMusicPlaying(playing); }
  void SetBusGain(AudioBus bus, float gain) override { mixer_.SetBusGain(bus, gain); }
  void SetScene(const SoundScene& scene) override { mixer_.SetScene(scene); }

  void Render(int frames) {
    out_.resize(static_cast<size_t>(frames));
    sound_.resize(out_.size());
    music_.resize(out_.size());
    mixer_.Mix(out_.data(), sound_.data(), music_.data(), frames);
    for (int i = 0; i < frames; ++i) {
      if (!std::isfinite(out_[i])) ++notFinite;
      peak = std::max(peak, std::abs(out_[i]));
      unlimitedPeak = std::max(unlimitedPeak, std::abs(sound_[i] + music_[i]));
      soundEnergy += static_cast<double>(sound_[i]) * sound_[i];
      musicEnergy += static_cast<double>(music_[i]) * music_[i];
    }
    samples += frames;
  }
  double Rms(double energy) const { return samples > 0 ? std::sqrt(energy / static_cast<double>(samples)) : 0.0; }

  std::set<SoundEffect> heard;
  float peak = 0.0f;
  float unlimitedPeak = 0.0f;  // what the buses summed to before the limiter
  double soundEnergy = 0.0, musicEnergy = 0.0;
  long samples = 0;
  long notFinite = 0;

 private:
  SoundMixer mixer_;
  std::vector<float> out_, sound_, music_;
};

TEST(BotAudio, AMinuteOfPlayStaysUnderFullScaleWithMusicAndEffectsBothHeard) {
  test_support::GameRun run;
  OfflineOutput output;
  Audio& audio = run.engine().System<Audio>();
  audio.SetOutput(&output);
  audio.SetMusicPlaying(true);
  AutoplayBot bot;
  const int frames = static_cast<int>(std::lround(60.0f / test_support::kFrameTime));
  const int perFrame = static_cast<int>(std::lround(kRate * test_support::kFrameTime));
  for (int i = 0; i < frames; ++i) {
    bot.BeforeFrame(run.engine());
    run.engine().Tick(test_support::kFrameTime);
    output.Render(perFrame);
  }
  audio.SetOutput(nullptr);

  EXPECT_EQ(output.samples, 60L * kRate);
  EXPECT_EQ(output.notFinite, 0);
  EXPECT_LT(output.peak, 1.0f) << "no sample reaches full scale";
  EXPECT_LE(output.peak, PeakLimiter::kCeiling);
  EXPECT_GT(output.Rms(output.musicEnergy), 0.01) << "the music is heard";
  EXPECT_GT(output.Rms(output.soundEnergy), 0.005) << "the effects are heard";
  for (SoundEffect e : {SoundEffect::StepSnow, SoundEffect::Strike, SoundEffect::PickUp})
    EXPECT_TRUE(output.heard.count(e)) << EnumName(e) << " is among the effects";
  std::string heard;
  for (SoundEffect e : output.heard) heard += EnumName(e) + " ";
  RecordProperty("heard", heard);
  std::printf("heard: %s; peak %.3f (%.3f before the limiter), music rms %.4f, effects rms %.4f\n", heard.c_str(),
              output.peak, output.unlimitedPeak, output.Rms(output.musicEnergy), output.Rms(output.soundEnergy));
}

}  // namespace
}  // namespace bot_audio_test
