// MusicSynth: the two music loops, composed here from notes and played by the synth's own voices
// (no sound files). The cold loop: wind over a low drone, with a few glassy bells in A minor far
// apart. The warm loop: a plucked arpeggio over C, A minor, F and G, a soft bass and a pad.
// Both have the same length, so the mixer can cross-fade them at one play position; each loop's
// end runs on into its start. Mono float samples, quiet (a bed under the effects).
#pragma once

#include <vector>

constexpr float kMusicLoopSeconds = 16.0f;
constexpr float kMusicPeak = 0.3f;

std::vector<float> SynthesizeColdMusic(int sampleRate, float seconds = kMusicLoopSeconds);
std::vector<float> SynthesizeWarmMusic(int sampleRate, float seconds = kMusicLoopSeconds);
