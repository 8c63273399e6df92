// SoundSynth: envelopes over sines, triangles and filtered noise.
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SynthTools.h"

namespace {

using synth::Envelope;
using synth::kTwoPi;
using synth::Noise;
using synth::Triangle;

// What tells variants apart: a pitch a few percent off the first and a noise of its own.
struct Variation {
  float pitch;  // 1 for variant 0
  uint32_t seed;
};

Variation Vary(int variant) {
  static constexpr float kPitches[] = {1.0f, 0.94f, 1.07f, 0.9f, 1.12f};
  const int v = std::clamp(variant, 0, 4);
  return {kPitches[v], 12345u + 7919u * static_cast<uint32_t>(v)};
}

std::vector<float> Samples(int rate, float seconds) {
  return std::vector<float>(static_cast<size_t>(std::max(1.0f, static_cast<float>(rate) * seconds)), 0.0f);
}

float SecondsAt(size_t i, int rate) { return static_cast<float>(i) / static_cast<float>(rate); }

// A woody knock: low-passed noise over a falling body tone.
std::vector<float> Strike(int rate, Variation v) {
  std::vector<float> s = Samples(rate, 0.22f);
  Noise noise(v.seed);
  float low = 0.0f;
  float phase = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = SecondsAt(i, rate);
    low += (noise.Next() - low) * (0.14f + 0.06f * v.pitch);
    phase += (140.0f - 60.0f * t / 0.22f) * v.pitch / static_cast<float>(rate);
    s[i] = 0.7f * low * Envelope(t, 0.002f, 0.03f) + 0.6f * std::sin(kTwoPi * phase) * Envelope(t, 0.003f, 0.05f);
  }
  return s;
}

// A rising blip.
std::vector<float> PickUp(int rate, Variation v) {
  std::vector<float> s = Samples(rate, 0.14f);
  float phase = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = SecondsAt(i, rate);
    phase += (660.0f + 900.0f * t / 0.14f) * v.pitch / static_cast<float>(rate);
    s[i] = 0.5f * std::sin(kTwoPi * phase) * Envelope(t, 0.005f, 0.05f);
  }
  return s;
}

// One coin's ring: a unit of payment leaving the bag.
std::vector<float> Payment(int rate, Variation v) {
  std::vector<float> s = Samples(rate, 0.55f);
  const float f = 1318.5f * v.pitch;
  synth::AddPartial(s, rate, 0, f, 0.28f, 0.003f, 0.09f);
  synth::AddPartial(s, rate, 0, 2.0f * f, 0.08f, 0.003f, 0.06f);
  synth::AddPartial(s, rate, static_cast<long>(0.07f * static_cast<float>(rate)), 1.5f * f, 0.3f, 0.003f, 0.14f);
  return s;
}

// A sale: a small cascade of bright coins landing on each other.
std::vector<float> Coin(int rate, Variation v) {
  std::vector<float> s = Samples(rate, 0.6f);
  Noise noise(v.seed);
  const float starts[] = {0.0f, 0.06f, 0.11f, 0.19f};
  for (int k = 0; k < 4; ++k) {
    const float f = (2093.0f + 300.0f * noise.Unit()) * v.pitch;  // around C7
    const long at = static_cast<long>(starts[k] * static_cast<float>(rate));
    const float level = 0.22f - 0.03f * static_cast<float>(k);
    synth::AddPartial(s, rate, at, f, level, 0.002f, 0.08f);
    synth::AddPartial(s, rate, at, 2.76f * f, level * 0.35f, 0.002f, 0.03f);  // a metal's off partial
  }
  return s;
}

// The level-up sting: a quick major arpeggio that lands on a held, shimmering chord.
std::vector<float> LevelUp(int rate, Variation v) {
  std::vector<float> s = Samples(rate, 1.4f);
  // A triangle's first two partials: its hollow tone, without a sample-by-sample wave.
  const float arpeggio[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C E G C
  const float step = 0.08f;
  for (int k = 0; k < 4; ++k) {
    const long at = static_cast<long>(step * static_cast<float>(k) * static_cast<float>(rate));
    synth::AddPartial(s, rate, at, arpeggio[k] * v.pitch, 0.18f, 0.004f, 0.09f);
    synth::AddPartial(s, rate, at, 3.0f * arpeggio[k] * v.pitch, 0.02f, 0.004f, 0.05f);
  }
  // The chord, with each note slightly detuned against a twin for the shimmer.
  const long chordAt = static_cast<long>(step * 3.0f * static_cast<float>(rate));
  for (float f : {523.25f, 659.25f, 783.99f, 1046.5f}) {
    synth::AddPartial(s, rate, chordAt, f * v.pitch, 0.09f, 0.02f, 0.35f);
    synth::AddPartial(s, rate, chordAt, f * v.pitch * 1.004f, 0.07f, 0.02f, 0.3f);
  }
  return s;
}

// A step: noise shaped by a band (`brightness`: the share of the high part), with a crunch of
// small bursts when `grain` is above 0.
std::vector<float> Step(int rate, Variation v, float seconds, float brightness, float grain, float level) {
  std::vector<float> s = Samples(rate, seconds);
  Noise noise(v.seed);
  float low = 0.0f, lower = 0.0f, burst = 1.0f;
  const float cut = 0.25f * v.pitch;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = SecondsAt(i, rate);
    float n = noise.Next();
    low += (n - low) * cut;
    lower += (low - lower) * cut;
    if (grain > 0.0f && i % static_cast<size_t>(rate / 400 + 1) == 0) burst = 1.0f - grain * noise.Unit();
    float band = brightness * (low - lower) + (1.0f - brightness) * lower;
    s[i] = level * band * burst * Envelope(t, 0.006f, seconds / 4.0f);
  }
  return s;
}

// A wooden floor's knock.
std::vector<float> StepFloor(int rate, Variation v) {
  std::vector<float> s = Step(rate, v, 0.09f, 0.2f, 0.0f, 0.5f);
  synth::AddPartial(s, rate, 0, 170.0f * v.pitch, 0.35f, 0.002f, 0.02f);
  return s;
}

// A soft interface tone gliding from `from` to `to` hertz.
std::vector<float> Glide(int rate, Variation v, float from, float to, float seconds, float level) {
  std::vector<float> s = Samples(rate, seconds);
  float phase = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = SecondsAt(i, rate);
    float u = t / seconds;
    phase += (from + (to - from) * u * (2.0f - u)) * v.pitch / static_cast<float>(rate);
    s[i] = level * (0.8f * std::sin(kTwoPi * phase) + 0.2f * Triangle(2.0f * phase)) * Envelope(t, 0.006f, seconds / 3.5f);
  }
  return s;
}

// A button: a short, dry click.
std::vector<float> Button(int rate, Variation v) {
  std::vector<float> s = Samples(rate, 0.05f);
  synth::AddPartial(s, rate, 0, 1760.0f * v.pitch, 0.3f, 0.0005f, 0.008f);
  synth::AddPartial(s, rate, 0, 880.0f * v.pitch, 0.2f, 0.0005f, 0.012f);
  return s;
}

// A paid unit landing: a small wooden tick.
std::vector<float> Landing(int rate, Variation v) {
  std::vector<float> s = Step(rate, v, 0.07f, 0.7f, 0.0f, 0.25f);
  synth::AddPartial(s, rate, 0, 1250.0f * v.pitch, 0.3f, 0.0008f, 0.015f);
  synth::AddPartial(s, rate, 0, 420.0f * v.pitch, 0.2f, 0.001f, 0.02f);
  return s;
}

// The last few milliseconds go to zero: a clip never ends on a click.
void FadeTail(std::vector<float>& s, int rate) {
  const size_t fade = std::min(s.size(), static_cast<size_t>(rate / 200));
  for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

}  // namespace

std::vector<float> SynthesizeEffect(SoundEffect effect, int variant, int sampleRate) {
  const Variation v = Vary(variant);
  const int rate = sampleRate;
  std::vector<float> s;
  switch (effect) {
    case SoundEffect::Strike: s = Strike(rate, v); break;
    case SoundEffect::PickUp: s = PickUp(rate, v); break;
    case SoundEffect::Payment: s = Payment(rate, v); break;
    case SoundEffect::LevelUp: s = LevelUp(rate, v); break;
    case SoundEffect::Coin: s = Coin(rate, v); break;
    case SoundEffect::StepSnow: s = Step(rate, v, 0.16f, 0.75f, 0.8f, 0.55f); break;
    case SoundEffect::StepGrass: s = Step(rate, v, 0.11f, 0.45f, 0.25f, 0.35f); break;
    case SoundEffect::StepFloor: s = StepFloor(rate, v); break;
    case SoundEffect::PanelOpen: s = Glide(rate, v, 520.0f, 780.0f, 0.14f, 0.22f); break;
    case SoundEffect::PanelClose: s = Glide(rate, v, 700.0f, 460.0f, 0.12f, 0.2f); break;
    case SoundEffect::Button: s = Button(rate, v); break;
    case SoundEffect::Landing: s = Landing(rate, v); break;
  }
  FadeTail(s, rate);
  for (float& x : s) x = std::clamp(x, -1.0f, 1.0f);
  return s;
}

std::vector<float> SynthesizeCrackleLoop(int sampleRate, float seconds) {
  const size_t n = static_cast<size_t>(std::max(1.0f, static_cast<float>(sampleRate) * seconds));
  const size_t overhang = std::min(n / 4, static_cast<size_t>(sampleRate / 4));
  std::vector<float> s(n + overhang, 0.0f);
  Noise noise(424242u);
  // The hiss of burning wood under the pops.
  float hiss = 0.0f, slow = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    hiss += (noise.Next() - hiss) * 0.3f;
    slow += (hiss - slow) * 0.02f;
    s[i] = 0.08f * (hiss - slow);
  }
  // Pops: short bursts of bright noise at random moments, a few big ones among many small.
  const size_t pops = static_cast<size_t>(seconds * 14.0f);
  for (size_t p = 0; p < pops; ++p) {
    size_t at = static_cast<size_t>(noise.Unit() * static_cast<float>(n));
    float size = noise.Unit();
    float level = 0.15f + 0.6f * size * size * size;
    size_t length = static_cast<size_t>(static_cast<float>(sampleRate) * (0.002f + 0.008f * size));
    float decay = static_cast<float>(length) / 3.0f;
    for (size_t i = 0; i < length && at + i < s.size(); ++i)
      s[at + i] += level * noise.Next() * std::exp(-static_cast<float>(i) / decay);
  }
  std::vector<float> loop = synth::FoldIntoLoop(s, n);
  float peak = 1e-6f;
  for (float v : loop) peak = std::max(peak, std::abs(v));
  for (float& v : loop) v *= 0.5f / peak;
  return loop;
}
