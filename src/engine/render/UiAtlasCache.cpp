// UiAtlasCache: the key over the atlas's inputs, the file format and its checked reading.
#include "engine/render/UiAtlasCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "engine/serial/RawValues.h"

namespace {

// Keeps a built UI atlas as a binary file and takes it back only while it still fits its inputs.
// LoadOrBuildUiAtlas drives this: UiAtlasKey hashes the fonts, painted icons, sprites and atlas
// code, ReadStoredUiAtlas compares that key with the one in the file's header, and only then does
// UiAtlas::Read parse the body. When no stored file serves, the atlas is built and StoreUiAtlas
// writes it for the next start. The Put and Get helpers mirror each other field by field, so a
// change on one side needs the same change on the other, and a new kMagic to refuse older files.
constexpr char kMagic[8] = {'F', 'F', 'A', 'T', 'L', 'A', 'S', '2'};
// Counts and lengths read from a file are held to these limits before a loop runs or memory is
// reserved, so a damaged number cannot ask for gigabytes.
constexpr uint32_t kMaxEntries = 1u << 16;  // more sprites or glyphs than any atlas holds
constexpr uint32_t kMaxName = 4096;

// FNV-1a, 64 bits: quick, and a collision would need a deliberate file.
struct Hash {
  uint64_t value = 1469598103934665603ull;
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
  }
  void Add(const std::string& text) {
    // The length goes in before the characters, so "ab" then "c" hashes differently from "a" then
    // "bc". The fixed type keeps it eight bytes wide where size_t is smaller.
    const uint64_t size = text.size();
    Add(&size, sizeof size);
    Add(text.data(), text.size());
  }
  bool AddFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Nothing has been added to the hash at this point, so a caller can still put a marker in the
    // file's place.
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    Add(bytes);
    return true;
  }
};

bool Finite(const float* values, size_t count) {
  return std::all_of(values, values + count, [](float v) { return std::isfinite(v); });
}

void PutRegion(std::ostream& out, const AtlasRegion& r) {
  for (float v : {r.uvMin.x, r.uvMin.y, r.uvMax.x, r.uvMax.y, r.pixelSize.x, r.pixelSize.y, r.border.x, r.border.y,
                  r.border.z, r.border.w})
    PutRaw(out, v);
}

bool GetRegion(std::istream& in, AtlasRegion& r) {
  float v[10];
  for (float& f : v)
    if (!GetRaw(in, f)) return false;
  // NaN has to be caught here: it is neither below 0 nor above 1, so the range test after this
  // would let it pass. `r` stays untouched until both tests have passed.
  if (!Finite(v, 10)) return false;
  for (int i = 0; i < 4; ++i)
    if (v[i] < 0.0f || v[i] > 1.0f) return false;  // a picture inside the texture
  r.uvMin = {v[0], v[1]};
  r.uvMax = {v[2], v[3]};
  r.pixelSize = {v[4], v[5]};
  r.border = {v[6], v[7], v[8], v[9]};
  return true;
}

bool GetName(std::istream& in, std::string& name) {
  uint32_t size = 0;
  if (!GetRaw(in, size) || size > kMaxName) return false;
  name.resize(size);
  // An empty name is valid and needs no read.
  return size == 0 || static_cast<bool>(in.read(name.data(), size));
}

void PutFace(std::ostream& out, const FontFace& face) {
  for (float v : {face.bakeSize, face.ascent, face.descent, face.lineGap, face.sdfSpread}) PutRaw(out, v);
  // In code point order, so one atlas always gives the same bytes.
  std::vector<uint32_t> codepoints;
  for (const auto& [cp, glyph] : face.glyphs) codepoints.push_back(cp);
  std::sort(codepoints.begin(), codepoints.end());
  PutRaw(out, static_cast<uint32_t>(codepoints.size()));
  for (uint32_t cp : codepoints) {
    const GlyphInfo& g = face.glyphs.at(cp);
    PutRaw(out, cp);
    PutRegion(out, g.region);
    for (float v : {g.offset.x, g.offset.y, g.advance}) PutRaw(out, v);
  }
}

// Reads what PutFace wrote, in the same order. On false the face may be half filled; UiAtlas::Read
// then drops the whole atlas.
bool GetFace(std::istream& in, FontFace& face) {
  float metrics[5];
  for (float& f : metrics)
    if (!GetRaw(in, f)) return false;
  if (!Finite(metrics, 5)) return false;
  face.bakeSize = metrics[0];
  face.ascent = metrics[1];
  face.descent = metrics[2];
  face.lineGap = metrics[3];
  face.sdfSpread = metrics[4];
  uint32_t count = 0;
  if (!GetRaw(in, count) || count > kMaxEntries) return false;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t cp = 0;
    GlyphInfo g;
    float v[3];
    if (!GetRaw(in, cp) || !GetRegion(in, g.region)) return false;
    for (float& f : v)
      if (!GetRaw(in, f)) return false;
    if (!Finite(v, 3)) return false;
    g.offset = {v[0], v[1]};
    g.advance = v[2];
    // A code point that occurs twice keeps its last glyph.
    face.glyphs[cp] = g;
  }
  return true;
}

std::filesystem::path CacheFile(const std::filesystem::path& dir) { return dir / "ui-atlas.bin"; }

}  // namespace

// The body of the file, without magic or key: white region, sprites, icons, the two faces, the row
// count, then the pixels. The row count comes just before the pixels because Read sizes its buffer
// from it; the width is the fixed kSize and is not stored.
void UiAtlas::Write(std::ostream& out) const {
  PutRegion(out, white_);
  PutRaw(out, static_cast<uint32_t>(sprites_.size()));
  for (const auto& [name, region] : sprites_) {
    PutRaw(out, static_cast<uint32_t>(name.size()));
    out.write(name.data(), static_cast<std::streamsize>(name.size()));
    PutRegion(out, region);
  }
  PutRaw(out, static_cast<uint32_t>(icons_.size()));
  for (const auto& [index, region] : icons_) {
    PutRaw(out, static_cast<int32_t>(index));
    PutRegion(out, region);
  }
  PutFace(out, regular_);
  PutFace(out, bold_);
  PutRaw(out, static_cast<uint32_t>(height_));
  out.write(reinterpret_cast<const char*>(rgba_.data()), static_cast<std::streamsize>(rgba_.size()));
}

std::optional<UiAtlas> UiAtlas::Read(std::istream& in) {
  UiAtlas atlas;
  uint32_t count = 0;
  if (!GetRegion(in, atlas.white_) || !GetRaw(in, count) || count > kMaxEntries) return std::nullopt;
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    AtlasRegion region;
    if (!GetName(in, name) || !GetRegion(in, region)) return std::nullopt;
    atlas.sprites_[name] = region;
  }
  if (!GetRaw(in, count) || count > kMaxEntries) return std::nullopt;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t index = 0;
    AtlasRegion region;
    if (!GetRaw(in, index) || !GetRegion(in, region)) return std::nullopt;
    atlas.icons_[index] = region;
  }
  if (!GetFace(in, atlas.regular_) || !GetFace(in, atlas.bold_)) return std::nullopt;
  uint32_t rows = 0;
  // For example, 4 levels would give a step of 8: 24 rows then halve to 12, 6 and 3, while 20 rows
  // would reach 5 and not halve again.
  constexpr uint32_t kStep = 1u << (kMipLevels - 1);  // every level keeps whole rows
  // The row count sets the size of the allocation below, so it is bounded first.
  if (!GetRaw(in, rows) || rows == 0 || rows > static_cast<uint32_t>(kSize) || rows % kStep != 0) return std::nullopt;
  atlas.height_ = static_cast<int>(rows);
  atlas.rgba_.resize(static_cast<size_t>(kSize) * rows * 4);
  if (!in.read(reinterpret_cast<char*>(atlas.rgba_.data()), static_cast<std::streamsize>(atlas.rgba_.size())))
    return std::nullopt;
  if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;  // more than an atlas
  // The smaller levels are not in the file; they are made again from the pixels just read.
  atlas.MakeMipLevels();
  return atlas;
}

// Feeds each input into one running hash, so the order of the steps is part of the key. Both fonts
// are required; painted icons and sprites that cannot be read still give a key, by way of a marker
// text.
std::optional<uint64_t> UiAtlasKey(const UiAtlasSources& sources) {
#ifdef FROSTFIRE_ATLAS_CODE
  Hash hash;
  hash.Add(std::string(kMagic, sizeof kMagic));
  hash.Add(std::string(FROSTFIRE_ATLAS_CODE));
  if (!hash.AddFile(sources.regularFont) || !hash.AddFile(sources.boldFont)) return std::nullopt;
  // An icon file that is named but cannot be opened gives another key than one with content, so
  // the atlas is built again once the file appears.
  if (!sources.paintedIcons.empty() && !hash.AddFile(sources.paintedIcons)) hash.Add(std::string("no painted icons"));
  std::error_code ec;
  if (!sources.spritesDir.empty() && std::filesystem::is_directory(sources.spritesDir, ec)) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(sources.spritesDir, ec))
      if (entry.path().extension() == ".png" && entry.is_regular_file(ec)) files.push_back(entry.path());  // as Build
    // Directory iteration has no set order; without the sort the same files could give different
    // keys.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      // Only the file name counts, not its folder, so the same sprites in another place keep the
      // key while a renamed one changes it.
      hash.Add(file.filename().string());
      if (!hash.AddFile(file)) hash.Add(std::string("unreadable"));
    }
  }
  return hash.value;
#else
  (void)sources;
  return std::nullopt;
#endif
}

std::optional<UiAtlas> ReadStoredUiAtlas(const std::filesystem::path& file, uint64_t key) {
  // Only a plain file is opened: a FIFO put there would hold the first frame for good.
  if (std::error_code ec; !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  char magic[sizeof kMagic] = {};
  uint64_t stored = 0;
  // Another format or another key is an ordinary miss and stays silent. Only a file whose header
  // matches but whose body fails to parse is logged as damaged.
  if (!in || !in.read(magic, sizeof magic) || !std::equal(magic, magic + sizeof magic, kMagic) || !GetRaw(in, stored) ||
      stored != key)
    return std::nullopt;
  std::optional<UiAtlas> atlas = UiAtlas::Read(in);
  if (!atlas) Log::Warning("{}: the stored UI atlas is damaged; it is built again", file.string());
  return atlas;
}

bool StoreUiAtlas(const UiAtlas& atlas, uint64_t key, const std::filesystem::path& file, std::string* error) {
  // Written beside and renamed over, so that a run stopped halfway leaves no half file.
  std::error_code ec;
  // The error code is not looked at here: if the folder is missing, opening the part file fails
  // and is reported below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // The part file lies in the same folder as the target, so the rename need not cross file
  // systems.
  const std::filesystem::path part = file.string() + ".part";
  std::filesystem::remove(part, ec);  // a link left there is not written through
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(kMagic, sizeof kMagic);
    PutRaw(out, key);
    atlas.Write(out);
    // Closing flushes the buffer, so a full disk shows in the stream state before it is tested.
    out.close();
    if (!out) {
      if (error) *error = part.string() + ": cannot write the UI atlas";
      std::filesystem::remove(part, ec);
      return false;
    }
  }
  std::filesystem::rename(part, file, ec);
  if (ec && error) *error = file.string() + ": cannot store the UI atlas (" + ec.message() + ")";
  return !ec;
}

// Tries the baked file, then the cache folder, then a build. The baked file is only read here; a
// fresh atlas is stored in the cache folder alone.
UiAtlas LoadOrBuildUiAtlas(const UiAtlasSources& sources, const std::filesystem::path& cacheDir,
                           const std::filesystem::path& bakedFile) {
  const bool kept = !cacheDir.empty() || !bakedFile.empty();
  // Making the key reads every input file in full, so it is skipped when there is no place a
  // stored atlas could come from.
  const std::optional<uint64_t> key = kept ? UiAtlasKey(sources) : std::nullopt;
  if (!key) return UiAtlas::Build(sources);
  // The move matters: returning `*atlas` plainly would copy the atlas with its pixels.
  if (!bakedFile.empty())
    if (std::optional<UiAtlas> atlas = ReadStoredUiAtlas(bakedFile, *key)) return std::move(*atlas);
  if (cacheDir.empty()) return UiAtlas::Build(sources);
  const std::filesystem::path file = CacheFile(cacheDir);
  if (std::optional<UiAtlas> atlas = ReadStoredUiAtlas(file, *key)) return std::move(*atlas);
  UiAtlas atlas = UiAtlas::Build(sources);
  if (std::string error; !StoreUiAtlas(atlas, *key, file, &error))
    Log::Warning("{}; the next start builds it again", error);
  return atlas;
}
