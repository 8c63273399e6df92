// The program around the game: opens the data folder and the preference store, builds the
// engine with the content, loads the first scene and runs frames until told to stop.
#pragma once

#include "app/Options.h"

// The program's exit codes besides 0 (each reported in one line on standard error).
// kExitCannotStart: a bad option, unreadable content, a data folder that cannot be written or is
// in use by another running game, or a preference store that cannot be read.
constexpr int kExitCannotStart = 2;
// The game ran, but its last save failed: the progress since the last stored save is lost.
constexpr int kExitLastSaveFailed = 3;
// An autoplay run without --frames ended before the tutorial did (the time budget ran out).
constexpr int kExitAutoplayUnfinished = 4;

// Runs the game as the options say; returns the process exit code.
int RunGame(const AppOptions& options);

// frostfire --prepare-level NAME: fills the level template's lists and rewrites its file.
int PrepareLevelFile(const AppOptions& options);
