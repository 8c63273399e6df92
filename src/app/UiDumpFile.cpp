// UiDumpFile: the UI dump as a JSON file.
#include "app/UiDumpFile.h"

#include <nlohmann/json.hpp>

#include "engine/OutputFile.h"

#if FROSTFIRE_HAS_RENDER

#include "engine/render/UiAtlas.h"
#include "engine/render/UiDump.h"

namespace {

nlohmann::json ToJson(const UiDumpFrame& frame) {
  nlohmann::json elements = nlohmann::json::array();
  for (const UiDumpElement& e : frame.elements) {
    nlohmann::json j = {{"path", e.path},
                        {"group", e.group},
                        {"layer", UiLayerName(e.layer)},
                        {"order", e.order},
                        {"rect", {e.rect.x, e.rect.y, e.rect.w, e.rect.h}}};
    if (e.backdrop) j["backdrop"] = true;
    if (e.text) j["text"] = *e.text;
    elements.push_back(std::move(j));
  }
  const Screen::PixelRect& safe = frame.safeArea;
  return {{"screen", {{"w", frame.width}, {"h", frame.height}}},
          {"safeArea", {safe.x, safe.y, safe.width, safe.height}},
          {"elements", std::move(elements)}};
}

}  // namespace

bool WriteUiDump(Engine& engine, const std::filesystem::path& contentDir, const std::filesystem::path& file,
                 std::string* error) {
  std::string text;
  try {
    UiAtlasSources sources;
    sources.spritesDir = contentDir / "sprites";
    // The window's atlas, built the same way, so that labels measure as they are drawn.
    const UiAtlas atlas = UiAtlas::Build(sources);
    text = ToJson(CollectUiDump(engine, atlas)).dump(1) + "\n";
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
