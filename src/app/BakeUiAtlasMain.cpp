// frostfire_bake_atlas: bakes the UI atlas at build time, so that even a first start (an empty
// data folder) reads it instead of baking the glyph fields and painting the icons itself. The
// file carries the key of its inputs (the fonts, the sprite files, the atlas code): a program
// whose inputs differ (another --content, other fonts) does not use it.
// Usage: frostfire_bake_atlas SPRITES_DIR OUT_FILE
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "engine/render/UiAtlasCache.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: frostfire_bake_atlas SPRITES_DIR OUT_FILE\n";
    return 2;
  }
  UiAtlasSources sources;
  sources.spritesDir = argv[1];
  const std::optional<uint64_t> key = UiAtlasKey(sources);
  if (!key) {
    // Not the build's failure: the fonts are the player's machine's, and the program says so.
    std::cerr << "frostfire_bake_atlas: no atlas baked, the fonts cannot be read (" << sources.regularFont.string()
              << ", " << sources.boldFont.string() << "); the program bakes it at its first start\n";
    return 0;
  }
  try {
    std::string error;
    if (!StoreUiAtlas(UiAtlas::Build(sources), *key, argv[2], &error)) {
      std::cerr << "frostfire_bake_atlas: " << error << "\n";
      return 2;
    }
  } catch (const std::exception& e) {
    std::cerr << "frostfire_bake_atlas: " << e.what() << "\n";
    return 2;
  }
  return 0;
}
