#include "app/Options.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "app/Paths.h"

ParsedOptions ParseOptions(int argc, char** argv) {
  AppOptions o;
  CLI::App app{"Frostfire: survive the winter, keep the fires burning."};
  app.add_flag("--headless", o.headless, "Run without a window, as fast as possible, on a fixed frame time");
  auto* frames = app.add_option("--frames", o.frames, "Stop after this many frames");
  app.add_option("--dt", o.dt, "Fixed frame time of a headless run, in seconds")
      ->check(CLI::Range(1e-4, 1.0));
  app.add_option("--seed", o.seed, "Seed of the game's random source");
  std::string dataDir, contentDir;
  app.add_option("--data-dir", dataDir, "Folder of the save store and logs (default: the user's data folder)");
  app.add_option("--content", contentDir, "Folder of the game's content (default: the installed content)");
  app.add_flag("--dump-save", o.dumpSave, "Print the stored player record and every other stored key, then exit");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    std::cerr << "frostfire: " << e.what() << " (see --help)\n";
    return {std::nullopt, 2};
  }
  if (frames->count() > 0 && o.frames < 0) {
    std::cerr << "frostfire: --frames: expected a number of frames, 0 or more (see --help)\n";
    return {std::nullopt, 2};
  }
  o.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  o.contentDir = contentDir.empty() ? DefaultContentDir() : std::filesystem::path(contentDir);
  return {o, 0};
}
