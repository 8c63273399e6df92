// UiAtlas: glyph fields, icons and sprite files packed on shelves into one texture.
#include "engine/render/UiAtlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <stb_image.h>
#include <stb_truetype.h>

#include "engine/Log.h"
#include "engine/render/IconSet.h"
#include "engine/render/IconSetFile.h"

namespace {

// Packs pictures and glyphs into one square RGBA image, then answers lookups in it. Build places a
// white block, the pictures, then the regular and bold glyphs through Place, which copies the
// pixels in and returns where they landed. One Packer cursor runs through the whole build, so the
// order of calls decides the positions. Afterwards Sprite, Icon and Find hand out pointers into
// the atlas's own maps, so the atlas must outlive them. DecodeUtf8 stands apart and yields the
// code points Find takes.
constexpr int kPadding = 6;        // between pictures, so filtering and mip levels do not bleed
constexpr float kBakeSize = 48.0f;
constexpr int kSdfPadding = 6;

// The characters a label may show: ASCII, Latin-1 and the punctuation, arrows and signs
// game texts use.
std::vector<uint32_t> BakedCodepoints() {
  std::vector<uint32_t> cps;
  for (uint32_t c = 32; c < 127; ++c) cps.push_back(c);
  for (uint32_t c = 160; c < 256; ++c) cps.push_back(c);
  for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x20BDu,
                     0x2190u, 0x2191u, 0x232Bu, 0x2192u, 0x2193u, 0x2605u, 0x2713u, 0x2715u, 0x221Eu, 0x2212u, 0x00D7u,
                     0x0401u, 0xFFFDu})
    cps.push_back(c);
  for (uint32_t c = 0x0410; c <= 0x044F; ++c) cps.push_back(c);  // Cyrillic, for translated texts
  // U+00D7 is both in the Latin-1 range and in the list above; without removing duplicates its
  // glyph would be baked twice and take atlas space twice.
  std::sort(cps.begin(), cps.end());
  cps.erase(std::unique(cps.begin(), cps.end()), cps.end());
  return cps;
}

// The built-in pictures: from the painted file when there is a good one, else painted now.
std::vector<IconPicture> BuiltInPictures(const UiAtlasSources& sources) {
  if (!sources.paintedIcons.empty()) {
    std::ifstream in(sources.paintedIcons, std::ios::binary);
    if (std::optional<std::vector<IconPicture>> painted = ReadIconSet(in)) return std::move(*painted);
    Log::Warning("{}: not a painted icon set; the icons are painted here", sources.paintedIcons.string());
  }
  return PaintIconSet(sources.boldFont.string());
}

// An unreadable file and an empty one both come back as an empty vector, which BakeFont turns into
// its exception.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The cursor of the shelf packing: the top left of the next free spot, and the height of the
// tallest picture on the current shelf so far.
struct UiAtlas::Packer {
  int x = kPadding, y = kPadding, shelfHeight = 0;
};

// Null comes back only when the face has no '?' either, as in a face that was never baked.
const GlyphInfo* FontFace::Find(uint32_t codepoint) const {
  auto it = glyphs.find(codepoint);
  if (it != glyphs.end()) return &it->second;
  it = glyphs.find('?');
  return it == glyphs.end() ? nullptr : &it->second;
}

AtlasRegion UiAtlas::Place(Packer& packer, int w, int h, const uint8_t* rgba, glm::vec4 border) {
  if (packer.x + w + kPadding > kSize) {
    packer.x = kPadding;
    packer.y += packer.shelfHeight + kPadding;
    packer.shelfHeight = 0;
  }
  if (packer.y + h + kPadding > kSize) throw std::runtime_error("the UI atlas is full: too many or too large sprites");
  for (int row = 0; row < h; ++row)
    std::copy_n(rgba + static_cast<size_t>(row * w * 4), w * 4,
                rgba_.begin() + static_cast<long>(((packer.y + row) * kSize + packer.x) * 4));
  // In pixels until Crop knows the height and makes them texture coordinates.
  AtlasRegion r;
  r.uvMin = glm::vec2(packer.x, packer.y);
  r.uvMax = glm::vec2(packer.x + w, packer.y + h);
  r.pixelSize = glm::vec2(w, h);
  r.border = border;
  packer.x += w + kPadding;
  packer.shelfHeight = std::max(packer.shelfHeight, h);
  usedRows_ = std::max(usedRows_, packer.y + h);
  return r;
}

void UiAtlas::BakeFont(Packer& packer, const std::filesystem::path& path, FontFace& face) {
  std::vector<unsigned char> data = ReadFile(path);
  stbtt_fontinfo font{};
  if (data.empty() || !stbtt_InitFont(&font, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
    throw std::runtime_error(path.string() + ": cannot read the font (install fonts-dejavu-core)");
  float scale = stbtt_ScaleForPixelHeight(&font, kBakeSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
  face.bakeSize = kBakeSize;
  face.ascent = ascent * scale;
  face.descent = descent * scale;
  face.lineGap = gap * scale;
  face.sdfSpread = static_cast<float>(kSdfPadding);
  const float distScale = 128.0f / kSdfPadding;
  // Each glyph's field is worked out apart (on every core: this is most of the atlas's cost),
  // then placed in code point order, so the atlas is the same however the work was shared.
  struct Field {
    uint32_t codepoint = 0;
    int glyph = 0;
    int w = 0, h = 0, xo = 0, yo = 0;
    unsigned char* pixels = nullptr;
  };
  std::vector<Field> fields;
  for (uint32_t cp : BakedCodepoints()) {
    int glyph = stbtt_FindGlyphIndex(&font, static_cast<int>(cp));
    if (glyph != 0 || cp == '?') fields.push_back({cp, glyph});
  }
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < fields.size(); i = next++) {
      Field& f = fields[i];
      f.pixels = stbtt_GetGlyphSDF(&font, scale, f.glyph, kSdfPadding, 128, distScale, &f.w, &f.h, &f.xo, &f.yo);
    }
  };
  {
    // NOTE: std::thread, not std::jthread: the browser build's standard library has no jthread.
    std::vector<std::thread> helpers;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    try {
      for (unsigned t = 1; t < std::min(cores, 8u); ++t) helpers.emplace_back(work);
    } catch (const std::system_error&) {
      // No threads here (a browser build without them): this one does it all.
    }
    work();
    for (std::thread& helper : helpers) helper.join();
  }
  std::vector<uint8_t> rgba;
  for (Field& f : fields) {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font, f.glyph, &advance, &bearing);
    GlyphInfo info;
    info.advance = advance * scale;
    if (f.pixels) {
      rgba.assign(static_cast<size_t>(f.w * f.h * 4), 0);
      // White with the field in alpha; the shader turns the field into coverage.
      for (int i = 0; i < f.w * f.h; ++i) rgba[static_cast<size_t>(i * 4 + 3)] = f.pixels[i];
      info.region = Place(packer, f.w, f.h, rgba.data());
      info.offset = glm::vec2(f.xo, -(f.yo + f.h));
      stbtt_FreeSDF(f.pixels, nullptr);
    }
    face.glyphs[f.codepoint] = info;  // a space has an advance and no picture
  }
}

void UiAtlas::Crop() {
  constexpr int kStep = 1 << (kMipLevels - 1);
  // A padding's worth of clear rows under the last picture, as between pictures.
  height_ = std::min(kSize, (usedRows_ + kPadding + kStep - 1) / kStep * kStep);
  rgba_.resize(static_cast<size_t>(kSize) * static_cast<size_t>(height_) * 4);
  const glm::vec2 size(kSize, height_);
  auto finish = [&](AtlasRegion& r) {
    r.uvMin /= size;
    r.uvMax /= size;
  };
  finish(white_);
  for (auto& [name, r] : sprites_) finish(r);
  for (auto& [index, r] : icons_) finish(r);
  for (FontFace* face : {&regular_, &bold_})
    for (auto& [cp, glyph] : face->glyphs)
      if (glyph.region.pixelSize.x > 0.0f) finish(glyph.region);
}

void UiAtlas::MakeMipLevels() {
  mips_.clear();
  const std::vector<uint8_t>* below = &rgba_;
  for (int level = 1; level < kMipLevels; ++level) {
    const int size = kSize >> level, rows = height_ >> level, width = size * 2;
    std::vector<uint8_t> out(static_cast<size_t>(size) * static_cast<size_t>(rows) * 4, 0);
    const std::vector<uint8_t>& in = *below;
    auto at = [&](int x, int y, int c) { return in[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)]; };
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < size; ++x)
        for (int c = 0; c < 4; ++c) {
          const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
          out[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)] =
              static_cast<uint8_t>((sum + 2) / 4);
        }
    mips_.push_back(std::move(out));
    below = &mips_.back();
  }
}

UiAtlas UiAtlas::Build(const UiAtlasSources& sources) {
  UiAtlas atlas;
  atlas.rgba_.assign(static_cast<size_t>(kSize * kSize * 4), 0);
  Packer packer;

  // The white texel comes first, at a corner of its own (a solid block, so filtering stays white).
  std::vector<uint8_t> solid(8 * 8 * 4, 255);
  AtlasRegion block = atlas.Place(packer, 8, 8, solid.data());
  atlas.white_ = block;
  glm::vec2 centre = (block.uvMin + block.uvMax) * 0.5f;
  atlas.white_.uvMin = atlas.white_.uvMax = centre;

  std::vector<IconPicture> pictures = BuiltInPictures(sources);
  if (!sources.spritesDir.empty() && std::filesystem::is_directory(sources.spritesDir)) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(sources.spritesDir)) {
      if (entry.path().extension() != ".png") continue;
      // A FIFO or a device would hold the reading (and the start) for good.
      if (std::error_code ec; entry.is_regular_file(ec)) files.push_back(entry.path());
      else Log::Warning("{}: not a plain file; it is left out", entry.path().string());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      int w = 0, h = 0, channels = 0;
      unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
      if (!pixels) {
        Log::Warning("{}: cannot read the sprite ({}); it is left out", file.string(), stbi_failure_reason());
        continue;
      }
      IconPicture p;
      p.name = file.stem().string();
      p.width = w;
      p.height = h;
      p.rgba.assign(pixels, pixels + static_cast<size_t>(w * h * 4));
      stbi_image_free(pixels);
      for (size_t i = 0; i < p.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) p.rgba[i + c] = static_cast<uint8_t>(p.rgba[i + c] * p.rgba[i + 3] / 255);
      // A file named after an icon number ("icon_12.png") is that rich-text icon.
      if (p.name.rfind("icon_", 0) == 0) {
        try {
          p.index = std::stoi(p.name.substr(5));
        } catch (const std::exception&) {
        }
      }
      // A file replaces the built-in picture of its name or number.
      std::erase_if(pictures, [&](const IconPicture& q) {
        return (!p.name.empty() && q.name == p.name) || (p.index >= 0 && q.index == p.index);
      });
      pictures.push_back(std::move(p));
    }
  }
  // Tall pictures first keeps the shelves tight.
  std::stable_sort(pictures.begin(), pictures.end(),
                   [](const IconPicture& a, const IconPicture& b) { return a.height > b.height; });
  for (const IconPicture& p : pictures) {
    AtlasRegion r = atlas.Place(packer, p.width, p.height, p.rgba.data(), p.border);
    if (!p.name.empty()) atlas.sprites_[p.name] = r;
    if (p.index >= 0) atlas.icons_[p.index] = r;
  }

  packer.x = kPadding;
  packer.y += packer.shelfHeight + kPadding;
  packer.shelfHeight = 0;
  atlas.BakeFont(packer, sources.regularFont, atlas.regular_);
  atlas.BakeFont(packer, sources.boldFont, atlas.bold_);
  atlas.Crop();
  atlas.MakeMipLevels();
  return atlas;
}

const AtlasRegion* UiAtlas::Sprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

const AtlasRegion* UiAtlas::Icon(int index) const {
  auto it = icons_.find(index);
  return it == icons_.end() ? nullptr : &it->second;
}

std::vector<std::string> UiAtlas::SpriteNames() const {
  std::vector<std::string> names;
  for (const auto& [name, r] : sprites_) names.push_back(name);
  return names;
}

// Decodes by the lead byte, which gives the number of continuation bytes. For E2 82 AC, extra is 2
// and the lead keeps its low four bits: 2, then 0x82, then 0x20AC. On a bad or cut-off sequence it
// moves on by one byte, not by the whole length, so a valid character right after the damage is
// still read; a stray continuation byte gives a U+FFFD of its own.
std::vector<uint32_t> DecodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= text.size())) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}
