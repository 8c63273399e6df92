// The command line of the frostfire program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct AppOptions {
  bool headless = false;
  int64_t frames = -1;      // stop after this many frames; -1 runs until quit
  double dt = 1.0 / 60.0;   // fixed frame time of headless runs
  uint32_t seed = 0;
  std::filesystem::path dataDir;
  std::filesystem::path contentDir;
  bool dumpSave = false;    // print the stored progress of the data folder and exit
  std::string prepareLevel;  // authoring: fill the lists of this level template and rewrite it
  // The window (ignored by headless runs).
  std::filesystem::path screenshot;  // write the last drawn frame as a PNG
  std::filesystem::path uiDump;      // write the UI elements drawn at the end as JSON (also headless)
  bool stats = false;                // print frame-time statistics at exit (draws without vsync)
  std::filesystem::path record;      // write the session's input events, one a line
  std::filesystem::path replay;      // feed these recorded input events to a headless run
  // The autoplay bot plays through the pointer input; its report is written at the end.
  bool autoplay = false;
  double autoplayMinutes = 150;       // a headless bot run stops after this much simulated time
  std::filesystem::path report;       // JSON: step end times and the sampled curves
  std::filesystem::path reportPlot;   // SVG chart of the same
  int windowWidth = 540;             // --size WxH, window points
  int windowHeight = 960;
  // Analytics: events always go to analytics.jsonl in the data folder; with a collector
  // address each is also POSTed there.
  std::string analyticsUrl;
  // The network clock's web server: --time-url, else FROSTFIRE_TIME_URL from the environment;
  // empty here means the data folder's settings file decides, or the default (TimeSettings.h).
  std::string timeUrl;
  // The cheats panel's access code: --cheat-code, else the data folder's settings file, else
  // the default (devtools/CheatAccess.h). Checked here: exactly four digits.
  // NOTE: never print or log it.
  std::string cheatCode;
  // The further analytics service's API key, from the environment (FROSTFIRE_ANALYTICS_KEY),
  // never from the command line, where every user of the machine could read it.
  // NOTE: a secret: never print or log it.
  std::string analyticsKey;
};

struct ParsedOptions {
  std::optional<AppOptions> options;  // empty: exit with `exitCode` (help printed, or an error)
  int exitCode = 0;
};

// Parses argv; prints --help text or one error line itself.
ParsedOptions ParseOptions(int argc, char** argv);
