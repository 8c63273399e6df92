// The program around the game: opens the data folder and the preference store, builds the
// engine with the content, loads the first scene and runs frames until told to stop.
#pragma once

#include "app/Options.h"

// Runs the game as the options say; returns the process exit code (0, or 2 for bad content
// or an unusable data folder, reported in one line on standard error).
int RunGame(const AppOptions& options);

// frostfire --prepare-level NAME: fills the level template's lists and rewrites its file.
int PrepareLevelFile(const AppOptions& options);
