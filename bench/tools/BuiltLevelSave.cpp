// frostfire_built_save: writes into a data folder the save the drawing benchmarks play, the
// whole of Level_1 built (every campfire at level 4, the house open at level 3), so that the
// game's own window can be measured and photographed on it:
//   frostfire_built_save DATA_DIR && frostfire --data-dir DATA_DIR --frames 600 --stats
// An existing store in the folder is refused, never overwritten.
#include <filesystem>
#include <iostream>
#include <memory>

#include "ShippedScene.h"
#include "app/Paths.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: frostfire_built_save DATA_DIR\n";
    return 2;
  }
  const std::filesystem::path dataDir = argv[1];
  const std::filesystem::path file = PreferenceStoreFile(dataDir);
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    std::cerr << "frostfire_built_save: " << file.string() << " already exists; give an empty folder\n";
    return 2;
  }
  try {
    std::filesystem::create_directories(dataDir);
    Engine engine(bench::ShippedEngineSettings());
    engine.System<Screen>().SetSize(540, 960);
    engine.System<Content>().SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    engine.System<PlayerPrefs>().UseStore(std::make_unique<SqlitePreferenceStore>(file));
    bench::RestartShippedScene(engine);
    bench::BuildUpShippedScene(engine);
    Tarvel::Bootstrap::Instance()->SaveGame();
  } catch (const std::exception& e) {
    std::cerr << "frostfire_built_save: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
