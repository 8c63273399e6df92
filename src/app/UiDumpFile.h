// --ui-dump FILE: the UI elements drawn at the end of a run, written as JSON for tools and tests:
//   {"screen": {"w": W, "h": H}, "safeArea": [x, y, w, h],
//    "elements": [{"path": "...", "group": "...", "layer": "hud", "order": N,
//                  "rect": [x, y, w, h], "text": "..."}]}
// in pixels with the origin at the top left; "text" only on labels, "backdrop": true only on the
// dimmed screen behind a panel. Headless runs measure with the same font atlas as the window.
#pragma once

#include <filesystem>
#include <string>

class Engine;

// Writes the dump of the engine's current UI; false with `error` set when the fonts cannot be
// read or the file cannot be written.
bool WriteUiDump(Engine& engine, const std::filesystem::path& contentDir, const std::filesystem::path& file,
                 std::string* error);
