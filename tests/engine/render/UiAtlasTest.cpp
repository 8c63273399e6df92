// The UI atlas: the icon set, the named pictures, both font faces, pictures from the content
// folder, and clear failures.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/IconSet.h"
#include "engine/render/TestAtlas.h"
#include "support/TempFolder.h"

namespace {

// The share of a region's texels that are not transparent.
float Coverage(const UiAtlas& atlas, const AtlasRegion& r) {
  // A region keeps its corner as a fraction of the atlas but its size in texels, so only the
  // corner is scaled: in an atlas 2048 wide, a uvMin.x of 0.25 starts at column 512.
  int x0 = static_cast<int>(r.uvMin.x * atlas.width()), y0 = static_cast<int>(r.uvMin.y * atlas.height());
  int w = static_cast<int>(r.pixelSize.x), h = static_cast<int>(r.pixelSize.y);
  int opaque = 0;
  // Texels lie row by row, four bytes each with alpha last. An alpha above 128 counts, so a soft
  // edge is split near its middle instead of counting whole.
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (atlas.rgba()[(static_cast<size_t>(y) * atlas.width() + x) * 4 + 3] > 128) ++opaque;
  // The region must have a size: an empty one, such as a space's glyph, would divide zero by zero.
  return static_cast<float>(opaque) / static_cast<float>(w * h);
}

// Both axes must overlap, and the comparisons are strict, so neighbours that share an edge pass: 0
// to 0.5 beside 0.5 to 1 fails on 0.5 < 0.5.
bool Overlap(const AtlasRegion& a, const AtlasRegion& b) {
  return a.uvMin.x < b.uvMax.x && b.uvMin.x < a.uvMax.x && a.uvMin.y < b.uvMax.y && b.uvMin.y < a.uvMax.y;
}

TEST(UiAtlas, HoldsEveryIconOfTheRichTextSetAsAPicture) {
  const UiAtlas& atlas = TestAtlas();
  for (int index : {0, 1, 2, 3, 4, 5, 6, 10, 19}) {
    const AtlasRegion* r = atlas.Icon(index);
    ASSERT_NE(r, nullptr) << "icon " << index;
    EXPECT_EQ(r->pixelSize, glm::vec2(128)) << "icon " << index;
    // Of the 16384 texels in a 128 by 128 icon, between about 3277 and 14745 must be opaque, which
    // tells a drawn shape from a blank or solid tile.
    EXPECT_GT(Coverage(atlas, *r), 0.2f) << "icon " << index << " is mostly empty";
    EXPECT_LT(Coverage(atlas, *r), 0.9f) << "icon " << index << " is a filled square";
  }
  EXPECT_EQ(atlas.Icon(8), nullptr);
  EXPECT_EQ(atlas.Sprite("money"), atlas.Sprite("money"));
  EXPECT_EQ(atlas.Sprite("wood")->uvMin, atlas.Icon(1)->uvMin) << "icons are named too";
}

TEST(UiAtlas, NamedPicturesIncludeTheUiShapes) {
  const UiAtlas& atlas = TestAtlas();
  for (const char* name : {"white", "circle", "rounded", "ring", "soft", "bubble", "arrow", "check", "cross", "gear",
                           "sound_on", "sound_off", "music_on", "music_off", "vibro_on", "vibro_off"})
    EXPECT_NE(atlas.Sprite(name), nullptr) << name;
  EXPECT_EQ(atlas.Sprite("no such sprite"), nullptr);
  // A disc that touches its square's sides covers pi/4 of it, about 0.785; the tolerance for its
  // soft rim accepts 0.755 to 0.815.
  EXPECT_NEAR(Coverage(atlas, *atlas.Sprite("circle")), 3.14159f / 4.0f, 0.03f);
  EXPECT_NE(atlas.Sprite("rounded")->border, glm::vec4(0.0f)) << "the rounded frame is nine-sliced";
}

TEST(UiAtlas, PicturesNeverOverlap) {
  const UiAtlas& atlas = TestAtlas();
  std::vector<AtlasRegion> all;
  for (const std::string& name : atlas.SpriteNames()) all.push_back(*atlas.Sprite(name));
  // Glyphs share the texture with the pictures, so both faces join the comparison; those without a
  // size, such as the space, occupy no texels and are left out.
  for (bool bold : {false, true})
    for (const auto& [cp, g] : atlas.Font(bold).glyphs)
      if (g.region.pixelSize.x > 0) all.push_back(g.region);
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_GE(all[i].uvMin.x, 0.0f);
    EXPECT_LE(all[i].uvMax.y, 1.0f);
    // Starting at i + 1 compares each pair once and no region with itself. The assertion ends the
    // test at the first clash, since one misplaced picture could clash with many others.
    for (size_t j = i + 1; j < all.size(); ++j) ASSERT_FALSE(Overlap(all[i], all[j])) << i << " and " << j;
  }
}

// The texture takes only the rows its pictures fill, a clear margin under the lowest, in a
// height every mip level halves exactly; a picture's place reads the same in pixels.
TEST(UiAtlas, IsOnlyAsTallAsItsPictures) {
  const UiAtlas& atlas = TestAtlas();
  // v grows downwards through the rows, so the largest uvMax.y belongs to the lowest picture.
  float lowest = 0.0f;
  for (const std::string& name : atlas.SpriteNames()) lowest = std::max(lowest, atlas.Sprite(name)->uvMax.y);
  for (bool bold : {false, true})
    for (const auto& [cp, g] : atlas.Font(bold).glyphs) lowest = std::max(lowest, g.region.uvMax.y);
  EXPECT_LT(atlas.height(), UiAtlas::kSize) << "the shipped pictures fill about half";
  // Each level halves the one before, so the height must divide by two once per level after the
  // first: four levels would need a multiple of 8.
  EXPECT_EQ(atlas.height() % (1 << (UiAtlas::kMipLevels - 1)), 0);
  // Multiplying by the height turns the fraction into rows. In an atlas 1024 high, the lowest
  // picture must end after row 1010 and no later than row 1018.
  EXPECT_LE(lowest * static_cast<float>(atlas.height()), static_cast<float>(atlas.height() - 6)) << "a clear margin";
  EXPECT_GT(lowest * static_cast<float>(atlas.height()), static_cast<float>(atlas.height() - 6 - 8)) << "no more";
  for (int level = 0; level < UiAtlas::kMipLevels; ++level)
    EXPECT_EQ(atlas.MipLevel(level).size(), static_cast<size_t>((atlas.width() >> level) * (atlas.height() >> level) * 4))
        << "level " << level;
  const AtlasRegion& icon = *atlas.Icon(0);
  // The fractions must be relative to the trimmed height: 128 rows of 1024 span 0.125. Fractions
  // still taken from a taller texture would come out too short here.
  EXPECT_NEAR((icon.uvMax.y - icon.uvMin.y) * static_cast<float>(atlas.height()), icon.pixelSize.y, 1e-3f);
  EXPECT_NEAR((icon.uvMax.x - icon.uvMin.x) * static_cast<float>(atlas.width()), icon.pixelSize.x, 1e-3f);
}

TEST(UiAtlas, BakesBothFacesWithTheirMetrics) {
  const UiAtlas& atlas = TestAtlas();
  for (bool bold : {false, true}) {
    const FontFace& face = atlas.Font(bold);
    EXPECT_GT(face.ascent, 0.0f);
    EXPECT_LT(face.descent, 0.0f);
    // The descent is negative, so subtracting it adds the part below the baseline: 38 above and 10
    // below make a bake size of 48.
    EXPECT_NEAR(face.ascent - face.descent, face.bakeSize, 0.5f);
    for (uint32_t cp : {uint32_t{'A'}, uint32_t{'z'}, uint32_t{'0'}, uint32_t{'+'}, 0x00E9u /* é */, 0x2192u /* → */, 0x0416u /* Ж */}) {
      auto it = face.glyphs.find(cp);
      ASSERT_NE(it, face.glyphs.end()) << "code point " << cp;
      EXPECT_GT(it->second.advance, 0.0f);
      EXPECT_GT(it->second.region.pixelSize.x, 0.0f);
    }
    EXPECT_EQ(face.glyphs.at(' ').region.pixelSize, glm::vec2(0.0f)) << "a space has an advance only";
    // Find() falls back to the '?' glyph itself, so comparing the two pointers is enough; a direct
    // search of the glyph map, as above, has no such fallback.
    EXPECT_EQ(face.Find(0x4E2D /* 中 */), face.Find('?')) << "a character the face lacks shows as '?'";
  }
  EXPECT_GT(atlas.Font(true).glyphs.at('m').advance, atlas.Font(false).glyphs.at('m').advance) << "bold is wider";
}

TEST(UiAtlas, PngFilesUnderTheSpritesFolderAddAndReplacePictures) {
  TempFolder folder;
  const std::filesystem::path& dir = folder.root();
  std::vector<uint8_t> red(4 * 4 * 4);
  // Sets the first and last byte of each texel, giving opaque red (255, 0, 0, 255).
  for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
  ASSERT_TRUE(WritePng(dir / "banner.png", 4, 4, red));
  ASSERT_TRUE(WritePng(dir / "circle.png", 4, 4, red));
  ASSERT_TRUE(WritePng(dir / "icon_12.png", 4, 4, red));
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Build() reads the folder.
  std::ofstream(dir / "broken.png") << "not a picture";

  // Capture has to begin before Build(), which is where the broken file is reported. That file
  // must not stop the good ones from loading.
  LogCapture log;
  UiAtlasSources sources;
  sources.spritesDir = dir;
  UiAtlas atlas = UiAtlas::Build(sources);
  ASSERT_NE(atlas.Sprite("banner"), nullptr);
  EXPECT_EQ(atlas.Sprite("banner")->pixelSize, glm::vec2(4));
  EXPECT_EQ(atlas.Sprite("circle")->pixelSize, glm::vec2(4)) << "a file replaces the built-in picture";
  ASSERT_NE(atlas.Icon(12), nullptr);
  EXPECT_EQ(atlas.Sprite("broken"), nullptr);
  EXPECT_TRUE(log.Contains("broken.png")) << "an unreadable picture is reported by file";
}

TEST(UiAtlas, AMissingFontIsAnErrorNamingTheFile) {
  UiAtlasSources sources;
  sources.regularFont = "/nonexistent/Font.ttf";
  try {
    UiAtlas::Build(sources);
    FAIL() << "built without a font";
  } catch (const std::runtime_error& e) {
    // The message must carry the path. An exception of another type is not caught here and fails
    // the test as well.
    EXPECT_NE(std::string(e.what()).find("/nonexistent/Font.ttf"), std::string::npos) << e.what();
  }
}

TEST(UiAtlas, DecodesUtf8AndMarksMalformedBytes) {
  // The lead byte's low bits go above six bits from each follower: C3 A9 gives 3 * 64 + 0x29 =
  // 0xE9, and E2 86 92 gives 0x2000 + 0x180 + 0x12 = 0x2192.
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x86\x92"), (std::vector<uint32_t>{'a', 0xE9, 0x2192}));
  EXPECT_EQ(DecodeUtf8("\xF0\x9F\x94\xA5"), (std::vector<uint32_t>{0x1F525}));
  EXPECT_EQ(DecodeUtf8("x\xC3"), (std::vector<uint32_t>{'x', 0xFFFD})) << "cut short";
  EXPECT_EQ(DecodeUtf8("\xFFy"), (std::vector<uint32_t>{0xFFFD, 'y'}));
  // Only the lead byte becomes U+FFFD; the byte after it is not a follower, so it is decoded
  // afresh and the 'y' survives.
  EXPECT_EQ(DecodeUtf8("\xC3y"), (std::vector<uint32_t>{0xFFFD, 'y'})) << "a lead byte without its follower";
}

}  // namespace

#endif
