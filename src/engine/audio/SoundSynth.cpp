// SoundSynth: envelopes over sines, triangles and noise; the two-bus mixer.
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kTwoPi = 6.28318530718f;

// A small deterministic noise source (the sounds are the same on every run).
class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The multiplication wraps modulo 2^32 by design. The upper 24 bits, which are the more random
    // ones and fit a float exactly, are scaled from 0 .. 16777215 to -1 up to just below 1.
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  uint32_t state_ = 12345u;
};

float Triangle(float phase) {
  // The phase counts cycles, not radians: 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
  float t = phase - std::floor(phase);
  return 4.0f * std::abs(t - 0.5f) - 1.0f;
}

// Attack then exponential decay.
float Envelope(float t, float attack, float decay) {
  // Rises from 0 to 1 over the attack, then falls to about 0.37 after each further decay time.
  // Both branches meet at 1, so there is no jump between them.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

std::vector<float> Strike(int rate) {
  // 0.22 seconds in whole-number arithmetic: 10560 samples at a rate of 48000.
  const int n = rate * 22 / 100;
  std::vector<float> s(static_cast<size_t>(n));
  Noise noise;
  float low = 0.0f;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / rate;
    low += (noise.Next() - low) * 0.18f;  // a dull knock: low-passed noise
    // The falling frequency is multiplied by t, so the pitch heard drops twice as fast as the
    // bracket suggests: from 140 Hz to about 20 Hz at the end, not 80.
    float body = std::sin(kTwoPi * (140.0f - 60.0f * t / 0.22f) * t);
    s[static_cast<size_t>(i)] = (0.7f * low * Envelope(t, 0.002f, 0.03f) + 0.6f * body * Envelope(t, 0.003f, 0.05f));
  }
  return s;
}

std::vector<float> PickUp(int rate) {
  const int n = rate * 14 / 100;
  std::vector<float> s(static_cast<size_t>(n));
  float phase = 0.0f;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / rate;
    // Adding up the phase sample by sample makes the pitch follow the formula exactly, from 660 Hz
    // to 1560 Hz, with no phase jumps.
    phase += (660.0f + 900.0f * t / 0.14f) / rate;
    s[static_cast<size_t>(i)] = 0.5f * std::sin(kTwoPi * phase) * Envelope(t, 0.005f, 0.05f);
  }
  return s;
}

std::vector<float> Payment(int rate) {
  const int n = rate * 55 / 100;
  std::vector<float> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / rate;
    float first = std::sin(kTwoPi * 1318.5f * t) + 0.3f * std::sin(kTwoPi * 2637.0f * t);
    // The second note enters after 0.07 seconds. Its sine and envelope count from its own start,
    // so it begins at zero and does not click.
    float second = t < 0.07f ? 0.0f : std::sin(kTwoPi * 1975.5f * (t - 0.07f)) * Envelope(t - 0.07f, 0.003f, 0.14f);
    s[static_cast<size_t>(i)] = 0.28f * first * Envelope(t, 0.003f, 0.09f) + 0.3f * second;
  }
  return s;
}

std::vector<float> LevelUp(int rate) {
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C E G C
  const float step = 0.09f;
  // Four steps of 0.09 seconds plus a tail of 0.35 make 0.71 seconds. The last note starts at 0.27
  // and so has 0.44 left to fade.
  const int n = static_cast<int>(rate * (step * 4 + 0.35f));
  std::vector<float> s(static_cast<size_t>(n), 0.0f);
  for (int k = 0; k < 4; ++k) {
    float start = step * static_cast<float>(k);
    float decay = k == 3 ? 0.18f : 0.07f;
    // Each note runs to the end of the buffer and is added to the earlier ones, so their tails
    // overlap.
    for (int i = static_cast<int>(start * rate); i < n; ++i) {
      float t = static_cast<float>(i) / rate - start;
      s[static_cast<size_t>(i)] += 0.3f * Triangle(notes[k] * t) * Envelope(t, 0.004f, decay);
    }
  }
  return s;
}

}  // namespace

std::vector<float> SynthesizeEffect(SoundEffect effect, int sampleRate) {
  std::vector<float> s;
  switch (effect) {
    case SoundEffect::Strike: s = Strike(sampleRate); break;
    case SoundEffect::PickUp: s = PickUp(sampleRate); break;
    case SoundEffect::Payment: s = Payment(sampleRate); break;
    case SoundEffect::LevelUp: s = LevelUp(sampleRate); break;
  }
  // Layers can add up beyond full scale; in Strike the weights 0.7 and 0.6 allow up to 1.3.
  for (float& v : s) v = std::clamp(v, -1.0f, 1.0f);
  return s;
}

std::vector<float> SynthesizeAmbientLoop(int sampleRate, float seconds) {
  // At least one sample, so that even a tiny length gives a loop that can be played.
  const int n = std::max(1, static_cast<int>(static_cast<float>(sampleRate) * seconds));
  // Made a little longer than the loop: the extra tail is faded into the start, so the loop's
  // last sample runs on into its first.
  const int fade = std::min(n / 4, sampleRate / 2);
  std::vector<float> s(static_cast<size_t>(n + fade));
  Noise noise;
  float wind = 0.0f, slow = 0.0f;
  // A low drone whose frequencies fit the loop a whole number of times.
  const float f1 = std::round(110.0f * seconds) / seconds, f2 = std::round(164.8f * seconds) / seconds;
  for (int i = 0; i < n + fade; ++i) {
    float t = static_cast<float>(i) / sampleRate;
    float u = t / seconds;  // 0 .. 1 over the loop: every modulation completes whole cycles
    // The product of the two sines stays within -1 .. 1, so gust stays within 0 .. 1.
    float gust = 0.5f + 0.5f * std::sin(kTwoPi * 2.0f * u) * std::sin(kTwoPi * 3.0f * u + 1.0f);
    // A gust raises the filter coefficient from 0.01 to as much as 0.04, letting more of the noise
    // through; the next line smooths the result again.
    wind += (noise.Next() - wind) * (0.01f + 0.03f * gust);
    slow += (wind - slow) * 0.2f;
    float drone = 0.5f * std::sin(kTwoPi * f1 * t) + 0.35f * std::sin(kTwoPi * f2 * t);
    float swell = 0.6f + 0.4f * std::sin(kTwoPi * u);
    s[static_cast<size_t>(i)] = 0.9f * slow * (0.4f + 0.6f * gust) + 0.05f * drone * swell;
  }
  std::vector<float> loop(s.begin(), s.begin() + n);
  // At i = 0 the weight is 0 and the loop starts with s[n], the sample that followed its last one
  // when generated. The weight then rises towards 1, handing over to the original start. A loop
  // under 4 samples has no fade, and nothing is divided.
  for (int i = 0; i < fade; ++i) {
    float w = static_cast<float>(i) / static_cast<float>(fade);
    loop[static_cast<size_t>(i)] = s[static_cast<size_t>(i)] * w + s[static_cast<size_t>(n + i)] * (1.0f - w);
  }
  // Quiet: a bed under the effects.
  float peak = 1e-6f;
  // The peak starts just above zero so that a silent loop does not divide by zero; the loudest
  // sample ends at 0.25.
  for (float v : loop) peak = std::max(peak, std::abs(v));
  for (float& v : loop) v *= 0.25f / peak;
  return loop;
}

SoundMixer::SoundMixer(int sampleRate) {
  // The order must match the enum's, because PlayEffect uses the enum value as the index.
  for (SoundEffect e : {SoundEffect::Strike, SoundEffect::PickUp, SoundEffect::Payment, SoundEffect::LevelUp})
    effects_.push_back(SynthesizeEffect(e, sampleRate));
  ambient_ = SynthesizeAmbientLoop(sampleRate);
}

void SoundMixer::PlayEffect(SoundEffect effect) {
  // A burst of the same effect beyond the voice limit drops the oldest voice.
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  // A voice points at the shared clip rather than copying it, so effects_ must not change while
  // voices are playing.
  voices_.push_back({&effects_[static_cast<size_t>(effect)], 0});
}

void SoundMixer::SetBusGain(AudioBus bus, float gain) {
  (bus == AudioBus::Sound ? soundGain_ : musicGain_) = std::clamp(gain, 0.0f, 1.0f);
}

void SoundMixer::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  for (Voice& v : voices_) {
    const std::vector<float>& clip = *v.clip;
    // The position is kept in the voice, so a clip longer than this block goes on in the next
    // call; one that ends early leaves the rest of the block alone.
    for (int i = 0; i < frames && v.position < clip.size(); ++i, ++v.position) out[i] += clip[v.position] * soundGain_;
  }
  // Finished voices are removed only after the loop, which must not lose its place in the vector.
  std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->size(); });
  if (musicPlaying_ && !ambient_.empty()) {
    for (int i = 0; i < frames; ++i) {
      out[i] += ambient_[ambientPosition_] * musicGain_;
      // Wraps inside a block as well. The position stands still while music is off, so the loop
      // resumes where it stopped.
      if (++ambientPosition_ >= ambient_.size()) ambientPosition_ = 0;
    }
  }
  // Several voices and the music can together exceed full scale, so the sum is limited once at the
  // end.
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
