// UiAtlasCache: the UI atlas kept in the data folder between runs, so that a start does not
// bake the glyph fields and paint the icons again. The stored atlas is used only when it was
// built from the same inputs: the bytes of both fonts and of every sprite file (with their
// names), and the code that bakes and paints (a hash of its sources, taken at build time).
// Anything else, a damaged file or one of another version, is built afresh and stored again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/render/UiAtlas.h"

// The key of the atlas `sources` give; empty when it cannot be known (a font missing: then
// the build reports it), or when this build has no hash of the atlas code (no caching).
std::optional<uint64_t> UiAtlasKey(const UiAtlasSources& sources);

// The atlas from `cacheDir`/ui-atlas.bin when its key matches, else built from `sources` and
// stored there (a store that fails is only logged). With an empty `cacheDir`, just built.
// Throws like UiAtlas::Build.
UiAtlas LoadOrBuildUiAtlas(const UiAtlasSources& sources, const std::filesystem::path& cacheDir);
