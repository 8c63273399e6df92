// UiDumpFile: the UI dump as a JSON file.
#include "app/UiDumpFile.h"

#include "engine/OutputFile.h"

#if FROSTFIRE_HAS_RENDER

#include "engine/render/UiAtlas.h"
#include "engine/render/UiDump.h"

bool WriteUiDump(Engine& engine, const std::filesystem::path& contentDir, const std::filesystem::path& file,
                 std::string* error) {
  std::string text;
  try {
    UiAtlasSources sources;
    sources.spritesDir = contentDir / "sprites";
    // The window's atlas, built the same way, so that labels measure as they are drawn.
    const UiAtlas atlas = UiAtlas::Build(sources);
    text = UiDumpJson(CollectUiDump(engine, atlas), 1) + "\n";
  } catch (const std::exception& e) {
    *error = "--ui-dump: " + std::string(e.what());
    return false;
  }
  if (WriteWholeFile(file, text, error)) return true;
  *error = "--ui-dump: " + *error;
  return false;
}

#else  // built without the renderer

bool WriteUiDump(Engine&, const std::filesystem::path&, const std::filesystem::path&, std::string* error) {
  *error = "--ui-dump: this build has no font atlas to measure the UI with (SDL2 or libepoxy was missing at build time)";
  return false;
}

#endif
