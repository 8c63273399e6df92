// The level tool behind `frostfire --prepare-level NAME`: prepares the level template
// "levels/NAME.json" (its lists filled and ordered on the loaded template, after the house's
// layout pass) and writes it back.
// The engine's seed decides the random scatter, so one seed always writes the same file.
#pragma once

#include <string>

class Engine;

// Needs the engine's Content root set and the game's types registered. Returns the exit code:
// 0 when the file was rewritten, 2 for a bad name or a template that cannot be prepared (the
// reason is logged as an error; the file is left as it was).
int PrepareLevel(Engine& engine, const std::string& name);
