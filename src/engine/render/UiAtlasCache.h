// UiAtlasCache: the UI atlas stored as a file, so that a start does not bake the glyph fields
// and paint the icons again: one baked with the build (frostfire_bake_atlas), read where the
// program is installed, and one kept in the data folder between runs. A stored atlas is used
// only when it was built from the same inputs: the bytes of both fonts and of every sprite
// file (with their names), and the code that bakes and paints (a hash of its sources, taken
// at build time). Anything else, a damaged file or one of another version, is built afresh
// and kept in the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/UiAtlas.h"

// The key of the atlas `sources` give; empty when it cannot be known (a font missing: then
// the build reports it), or when this build has no hash of the atlas code (no caching).
std::optional<uint64_t> UiAtlasKey(const UiAtlasSources& sources);

// The atlas `file` holds when it was stored for `key`; empty when there is none, when it is of
// other inputs, or when it is damaged (logged).
std::optional<UiAtlas> ReadStoredUiAtlas(const std::filesystem::path& file, uint64_t key);
// Stores `atlas` for `key` as `file`, written beside and renamed over; false, with the reason in
// *error, when it cannot be written.
bool StoreUiAtlas(const UiAtlas& atlas, uint64_t key, const std::filesystem::path& file, std::string* error);

// The atlas `sources` give: the build's (`bakedFile`) or else the one in `cacheDir`/ui-atlas.bin
// when its key matches; else built from `sources` and stored there (a store that fails is only
// logged). With neither, just built. Throws like UiAtlas::Build.
UiAtlas LoadOrBuildUiAtlas(const UiAtlasSources& sources, const std::filesystem::path& cacheDir,
                           const std::filesystem::path& bakedFile = {});
