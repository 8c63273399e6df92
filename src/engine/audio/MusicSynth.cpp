// MusicSynth: the scores and their voices.
#include "engine/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/SynthTools.h"

namespace {

using synth::kTwoPi;

size_t LoopLength(int rate, float seconds) {
  return static_cast<size_t>(std::max(1.0f, std::round(static_cast<float>(rate) * seconds)));
}

void Normalise(std::vector<float>& s, float peak) {
  float top = 1e-6f;
  for (float v : s) top = std::max(top, std::abs(v));
  for (float& v : s) v *= peak / top;
}

// One voice's notes. A note is rendered once per pitch and then added wherever it sounds: a
// loop has few pitches and many notes.
class Voice {
 public:
  struct Partial {
    float ratio, amplitude, attack, decay;
  };
  Voice(int rate, std::vector<Partial> partials) : rate_(rate), partials_(std::move(partials)) {}

  void Play(std::vector<float>& loop, float at, float frequency, float level = 1.0f) {
    const std::vector<float>& note = Note(frequency);
    const size_t n = loop.size();
    size_t to = static_cast<size_t>(std::max(0.0f, at) * static_cast<float>(rate_)) % n;
    // Over the seam the note goes on at the beginning (in spans: no test per sample).
    for (size_t from = 0; from < note.size();) {
      const size_t span = std::min(note.size() - from, n - to);
      for (size_t i = 0; i < span; ++i) loop[to + i] += level * note[from + i];
      from += span;
      to = (to + span) % n;
    }
  }

 private:
  const std::vector<float>& Note(float frequency) {
    std::vector<float>& note = notes_[frequency];
    if (note.empty()) {
      float longest = 0.0f;
      for (const Partial& p : partials_) longest = std::max(longest, p.attack + p.decay * synth::kTailDecays);
      note.assign(static_cast<size_t>(longest * static_cast<float>(rate_)) + 1, 0.0f);
      for (const Partial& p : partials_)
        synth::AddPartial(note, rate_, 0, frequency * p.ratio, p.amplitude, p.attack, p.decay);
    }
    return note;
  }

  int rate_;
  std::vector<Partial> partials_;
  std::map<float, std::vector<float>> notes_;
};

}  // namespace

std::vector<float> SynthesizeColdMusic(int sampleRate, float seconds) {
  const size_t n = LoopLength(sampleRate, seconds);
  const float loopSeconds = static_cast<float>(n) / static_cast<float>(sampleRate);
  const size_t overhang = std::min(n / 4, static_cast<size_t>(sampleRate / 2));
  std::vector<float> s(n + overhang);
  synth::Noise noise;
  float wind = 0.0f, slow = 0.0f, gust = 0.5f;
  // The drone's frequencies fit the loop a whole number of times; two slowly beating pairs.
  const float f1 = std::round(110.0f * loopSeconds) / loopSeconds, f2 = std::round(164.8f * loopSeconds) / loopSeconds;
  const double w1 = kTwoPi * static_cast<double>(f1) / sampleRate, w2 = kTwoPi * static_cast<double>(f2) / sampleRate;
  const double cw1 = std::cos(w1), sw1 = std::sin(w1), cw2 = std::cos(w2), sw2 = std::sin(w2);
  double c1 = 1, s1 = 0, c2 = 1, s2 = 0;  // rotating phasors: no sine call per sample
  float swell = 0.6f;
  for (size_t i = 0; i < s.size(); ++i) {
    // The gusts and the swell change slowly: worked out every 64 samples, not every sample.
    if (i % 64 == 0) {
      float u = static_cast<float>(i) / static_cast<float>(n);  // 0 .. 1 over the loop: whole cycles
      gust = 0.5f + 0.5f * std::sin(kTwoPi * 2.0f * u) * std::sin(kTwoPi * 3.0f * u + 1.0f);
      swell = 0.6f + 0.4f * std::sin(kTwoPi * u);
    }
    wind += (noise.Next() - wind) * (0.02f + 0.06f * gust) * (44100.0f / static_cast<float>(sampleRate));
    slow += (wind - slow) * 0.3f;
    const double n1 = c1 * cw1 - s1 * sw1;
    s1 = s1 * cw1 + c1 * sw1;
    c1 = n1;
    const double n2 = c2 * cw2 - s2 * sw2;
    s2 = s2 * cw2 + c2 * sw2;
    c2 = n2;
    float drone = static_cast<float>(0.5 * s1 + 0.35 * s2);
    s[i] = 0.9f * slow * (0.4f + 0.6f * gust) + 0.06f * drone * swell;
  }
  std::vector<float> loop = synth::FoldIntoLoop(s, n);
  Normalise(loop, 0.8f);  // the bed's level against the bells

  // Glass bells: a fundamental and a bell's inharmonic partial, long and soft.
  Voice bell(sampleRate, {{1.0f, 0.16f, 0.01f, 1.1f}, {2.0f, 0.04f, 0.01f, 0.5f}, {2.76f, 0.04f, 0.005f, 0.3f}});
  const float A4 = 440.0f, C5 = 523.25f, D5 = 587.33f, E5 = 659.25f, G4 = 392.0f, E4 = 329.63f;
  const std::pair<float, float> score[] = {{0.0f, A4},  {1.5f, C5}, {3.0f, E5},  {5.0f, D5},  {6.5f, C5},
                                           {8.0f, G4},  {9.5f, A4}, {11.0f, E4}, {13.0f, A4}, {14.5f, C5}};
  const float stretch = loopSeconds / kMusicLoopSeconds;
  for (auto [at, f] : score) bell.Play(loop, at * stretch, f);
  Normalise(loop, kMusicPeak);
  return loop;
}

std::vector<float> SynthesizeWarmMusic(int sampleRate, float seconds) {
  const size_t n = LoopLength(sampleRate, seconds);
  std::vector<float> loop(n, 0.0f);
  const float bar = static_cast<float>(n) / static_cast<float>(sampleRate) / 4.0f;  // one chord each
  const float eighth = bar / 16.0f;

  Voice pluck(sampleRate, {{1.0f, 0.1f, 0.003f, 0.25f}, {2.0f, 0.05f, 0.002f, 0.12f}, {3.0f, 0.025f, 0.002f, 0.07f}});
  Voice bass(sampleRate, {{1.0f, 0.16f, 0.01f, 0.5f}, {2.0f, 0.05f, 0.01f, 0.25f}});
  Voice pad(sampleRate, {{1.0f, 0.04f, 0.6f, 0.9f}});
  // C, A minor, F, G: root, third and fifth in the third octave.
  const float chords[4][3] = {{130.81f, 164.81f, 196.0f}, {110.0f, 130.81f, 164.81f}, {87.31f, 110.0f, 130.81f},
                              {98.0f, 123.47f, 146.83f}};
  // The arpeggio over two octaves up: which chord tone each eighth plays, and its octave.
  const int tone[8] = {0, 1, 2, 0, 2, 1, 0, 2};
  const float octave[8] = {2, 2, 2, 4, 2, 2, 2, 4};
  for (int c = 0; c < 4; ++c) {
    const float start = bar * static_cast<float>(c);
    for (int k = 0; k < 16; ++k) {
      const float level = k % 4 == 0 ? 1.0f : 0.75f;  // the beat a little stronger
      pluck.Play(loop, start + eighth * static_cast<float>(k), chords[c][tone[k % 8]] * octave[k % 8], level);
    }
    bass.Play(loop, start, chords[c][0] / 2.0f);
    bass.Play(loop, start + bar / 2.0f, chords[c][0] / 2.0f, 0.8f);
    for (float f : chords[c]) pad.Play(loop, start, f * 2.0f);
  }
  Normalise(loop, kMusicPeak);
  return loop;
}
