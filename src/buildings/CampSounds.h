// CampSounds: what the player hears of the camp each frame: the music warm while the player
// stands in a warm zone (a campfire's circle or the house) and cold outside, and each lit
// campfire's crackle, louder the nearer the player is.
#pragma once

class Audio;
class GameData;

// The crackle is at its loudest within kCrackleNear metres of a fire and silent from kCrackleFar.
constexpr float kCrackleNear = 2.0f;
constexpr float kCrackleFar = 14.0f;

// The crackle of a fire of `level` (0: not lit) at `distance` metres, 0 .. 1.
float CrackleLevel(int level, float distance);

// Tells `audio` this frame's warmth and crackle, from where the player stands.
void HearTheCamp(Audio& audio, const GameData& game);
