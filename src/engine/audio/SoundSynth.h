// SoundSynth: the game's sound effects, made at start-up from a few oscillators and noise (no
// sound files), each in kEffectVariants variants that differ a little in pitch, timbre and
// grain, so that a sound heard many times in a row does not repeat exactly; and the campfire's
// crackle, a loop of pops and hiss. Mono float samples in [-1, 1].
#pragma once

#include <vector>

#include "engine/audio/Audio.h"

std::vector<float> SynthesizeEffect(SoundEffect effect, int variant, int sampleRate);
std::vector<float> SynthesizeCrackleLoop(int sampleRate, float seconds = 4.0f);
