// UiAtlas: everything the UI draws from, in one texture so a whole canvas draws in few
// batches: the DejaVu Sans glyphs (regular and bold, as signed distance fields, sharp at any
// size), the painted icon set, and the PNG pictures under content/sprites/.
// Built on the CPU at start-up; the UI renderer uploads the image once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct AtlasRegion {
  glm::vec2 uvMin{0.0f};  // top left of the picture (rows run top to bottom)
  glm::vec2 uvMax{0.0f};  // bottom right
  glm::vec2 pixelSize{0.0f};
  glm::vec4 border{0.0f};  // nine-slice border in pixels: left, bottom, right, top
};

struct GlyphInfo {
  AtlasRegion region;
  glm::vec2 offset{0.0f};  // from the pen on the baseline to the quad's lower left, y up (bake pixels)
  float advance = 0.0f;    // bake pixels
};

struct FontFace {
  float bakeSize = 0.0f;     // pixel height (ascent - descent) the glyphs were baked at
  float ascent = 0.0f;       // bake pixels above the baseline
  float descent = 0.0f;      // bake pixels below the baseline (negative)
  float lineGap = 0.0f;
  float sdfSpread = 0.0f;    // bake pixels from the edge to where the field saturates
  std::unordered_map<uint32_t, GlyphInfo> glyphs;

  // The glyph of a code point, or of '?' when the face has none.
  const GlyphInfo* Find(uint32_t codepoint) const;
  float lineHeight() const { return ascent - descent + lineGap; }
};

struct UiAtlasSources {
  std::filesystem::path regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::filesystem::path boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::filesystem::path spritesDir;  // content/sprites; optional
  // The icon set painted ahead (IconSetFile), as the web build ships it; empty, or a file that
  // does not read, and the set is painted here.
  std::filesystem::path paintedIcons;
};

class UiAtlas {
 public:
  static constexpr int kSize = 2048;  // the width, and the most rows the pictures may fill
  // Padding between pictures covers a few mip levels; deeper ones would mix neighbours.
  static constexpr int kMipLevels = 4;

  // Throws std::runtime_error naming the file when a font cannot be read (the program cannot
  // show text without one). A sprite file that cannot be read is logged and skipped.
  static UiAtlas Build(const UiAtlasSources& sources);

  int width() const { return kSize; }
  // Only as many rows as the pictures fill (and a clear margin), a multiple of the deepest
  // level's step: the texture takes that much memory, and its upload copies no empty rows.
  int height() const { return height_; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }  // premultiplied, top row first
  // Level 0 is rgba(); each further one is half as wide and high, each texel the mean of the
  // four below it. Made with the atlas, on whichever thread builds or reads it, so that the
  // upload on the GL thread only copies.
  const std::vector<uint8_t>& MipLevel(int level) const { return level == 0 ? rgba_ : mips_.at(static_cast<size_t>(level - 1)); }

  const AtlasRegion* Sprite(std::string_view name) const;
  const AtlasRegion* Icon(int index) const;
  // A plain white texel, for rectangles without a picture.
  const AtlasRegion& White() const { return white_; }
  const FontFace& Font(bool bold) const { return bold ? bold_ : regular_; }

  std::vector<std::string> SpriteNames() const;

  // The atlas as bytes, and back (UiAtlasCache.cpp); Read rejects anything malformed with
  // nullopt, never a crash: the bytes come from a file in the data folder.
  void Write(std::ostream& out) const;
  static std::optional<UiAtlas> Read(std::istream& in);

 private:
  struct Packer;
  AtlasRegion Place(Packer& packer, int w, int h, const uint8_t* rgba, glm::vec4 border = glm::vec4(0.0f));
  void BakeFont(Packer& packer, const std::filesystem::path& path, FontFace& face);
  void Crop();
  void MakeMipLevels();

  std::vector<uint8_t> rgba_;
  std::vector<std::vector<uint8_t>> mips_;  // levels 1 .. kMipLevels - 1
  int usedRows_ = 0;  // while packing: the rows below are still clear
  int height_ = kSize;
  std::map<std::string, AtlasRegion, std::less<>> sprites_;
  std::map<int, AtlasRegion> icons_;
  AtlasRegion white_;
  FontFace regular_;
  FontFace bold_;
};

// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);
