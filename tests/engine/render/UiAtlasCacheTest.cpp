// The UI atlas kept in the data folder and the one baked with the build: used only for the same
// inputs, and a damaged or foreign file is built afresh, never trusted.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/TestAtlas.h"
#include "engine/render/UiAtlasCache.h"
#include "support/TempFolder.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void ExpectSameAtlas(const UiAtlas& a, const UiAtlas& b) {
  EXPECT_TRUE(a.rgba() == b.rgba()) << "the pixels";
  EXPECT_EQ(a.SpriteNames(), b.SpriteNames());
  const GlyphInfo* ga = a.Font(true).Find('W');
  const GlyphInfo* gb = b.Font(true).Find('W');
  ASSERT_TRUE(ga && gb);
  EXPECT_EQ(ga->region.uvMin, gb->region.uvMin);
  EXPECT_EQ(ga->advance, gb->advance);
  EXPECT_EQ(a.Font(false).ascent, b.Font(false).ascent);
  ASSERT_TRUE(a.Icon(0) && b.Icon(0));
  EXPECT_EQ(a.Icon(0)->uvMax, b.Icon(0)->uvMax);
}

TEST(UiAtlasCache, AStoredAtlasIsTheOneUsedNextTime) {
  if (!UiAtlasKey(UiAtlasSources{})) GTEST_SKIP() << "this build keeps no atlas";
  TempFolder folder("atlas-cache");
  UiAtlas first = LoadOrBuildUiAtlas(UiAtlasSources{}, folder.root());
  ExpectSameAtlas(first, TestAtlas());
  const std::filesystem::path file = folder / "ui-atlas.bin";
  ASSERT_TRUE(std::filesystem::exists(file));

  // A texel changed in the stored file shows that the next start read it instead of baking.
  std::string bytes = ReadAll(file);
  bytes[bytes.size() - 1] = static_cast<char>(bytes.back() ^ 0x5A);
  WriteAll(file, bytes);
  UiAtlas again = LoadOrBuildUiAtlas(UiAtlasSources{}, folder.root());
  EXPECT_FALSE(again.rgba() == first.rgba()) << "loaded, not built";
  EXPECT_EQ(again.Font(true).Find('W')->region.uvMin, first.Font(true).Find('W')->region.uvMin);
}

// The build's atlas serves a start whose inputs are the ones it was baked from (the data folder
// then keeps nothing); a start with other inputs (a sprite added) builds its own and keeps it.
TEST(UiAtlasCache, TheBakedAtlasIsUsedOnlyForTheInputsItWasBakedFrom) {
  if (!UiAtlasKey(UiAtlasSources{})) GTEST_SKIP() << "this build keeps no atlas";
  TempFolder folder("atlas-baked");
  UiAtlasSources sources;
  sources.spritesDir = folder / "sprites";
  std::filesystem::create_directories(sources.spritesDir);
  const std::filesystem::path baked = folder / "baked.bin";
  std::string error;
  ASSERT_TRUE(StoreUiAtlas(TestAtlas(), *UiAtlasKey(sources), baked, &error)) << error;
  // A texel changed in the baked file shows which atlas a start took.
  std::string bytes = ReadAll(baked);
  bytes[bytes.size() - 1] = static_cast<char>(bytes.back() ^ 0x5A);
  WriteAll(baked, bytes);

  const std::filesystem::path data = folder / "data";
  UiAtlas used = LoadOrBuildUiAtlas(sources, data, baked);
  EXPECT_FALSE(used.rgba() == TestAtlas().rgba()) << "read from the baked file";
  EXPECT_FALSE(std::filesystem::exists(data / "ui-atlas.bin")) << "nothing to keep";

  const std::vector<uint8_t> red(4 * 4 * 4, 200);
  ASSERT_TRUE(WritePng(sources.spritesDir / "banner.png", 4, 4, red));
  UiAtlas own = LoadOrBuildUiAtlas(sources, data, baked);
  EXPECT_NE(own.Sprite("banner"), nullptr) << "built from this start's inputs";
  EXPECT_TRUE(std::filesystem::exists(data / "ui-atlas.bin")) << "and kept for the next one";
  EXPECT_NE(LoadOrBuildUiAtlas(sources, data, baked).Sprite("banner"), nullptr) << "which reads it";

  std::filesystem::remove(sources.spritesDir / "banner.png");
  WriteAll(baked, bytes.substr(0, bytes.size() / 2));
  LogCapture log;
  ExpectSameAtlas(LoadOrBuildUiAtlas(sources, folder / "other-data", baked), TestAtlas());
  EXPECT_TRUE(log.Contains("baked.bin")) << "a damaged baked file is reported and built around";
}

TEST(UiAtlasCache, TheKeyFollowsTheFontsAndTheSpriteFiles) {
  if (!UiAtlasKey(UiAtlasSources{})) GTEST_SKIP() << "this build keeps no atlas";
  TempFolder folder("atlas-key");
  UiAtlasSources sources;
  sources.spritesDir = folder / "sprites";
  std::filesystem::create_directories(sources.spritesDir);
  const uint64_t none = *UiAtlasKey(sources);
  EXPECT_EQ(*UiAtlasKey(sources), none) << "the same inputs, the same key";
  const std::vector<uint8_t> red(4 * 4 * 4, 200);
  ASSERT_TRUE(WritePng(sources.spritesDir / "banner.png", 4, 4, red));
  const uint64_t banner = *UiAtlasKey(sources);
  EXPECT_NE(banner, none) << "a sprite added";
  std::vector<uint8_t> blue = red;
  blue[2] = 10;
  ASSERT_TRUE(WritePng(sources.spritesDir / "banner.png", 4, 4, blue));
  EXPECT_NE(*UiAtlasKey(sources), banner) << "a sprite repainted";
  std::filesystem::rename(sources.spritesDir / "banner.png", sources.spritesDir / "flag.png");
  EXPECT_NE(*UiAtlasKey(sources), banner) << "a sprite renamed";
  UiAtlasSources swapped;
  std::swap(swapped.regularFont, swapped.boldFont);
  EXPECT_NE(*UiAtlasKey(swapped), *UiAtlasKey(UiAtlasSources{})) << "other font bytes";
  swapped.regularFont = folder / "missing.ttf";
  EXPECT_FALSE(UiAtlasKey(swapped)) << "a missing font: the build reports it";
}

TEST(UiAtlasCache, ADamagedOrForeignFileIsBuiltAgainAndReplaced) {
  if (!UiAtlasKey(UiAtlasSources{})) GTEST_SKIP() << "this build keeps no atlas";
  TempFolder folder("atlas-damaged");
  const std::filesystem::path file = folder / "ui-atlas.bin";
  LoadOrBuildUiAtlas(UiAtlasSources{}, folder.root());
  const std::string good = ReadAll(file);
  ASSERT_GT(good.size(), 1000u);
  std::string huge = good;
  for (size_t i = 16 + 40; i < 16 + 44; ++i) huge[i] = '\xFF';  // the sprite count after the white region
  std::string trailing = good + "x";
  std::string nan = good;
  for (size_t i = 16; i < 20; ++i) nan[i] = '\xFF';  // the white region's first float
  struct Case {
    const char* what;
    std::string bytes;
  };
  for (const Case& c : {Case{"empty", ""}, Case{"another format", "GIF89a" + good.substr(6)},
                        Case{"cut in the header", good.substr(0, 12)}, Case{"cut in the glyphs", good.substr(0, 3000)},
                        Case{"cut in the pixels", good.substr(0, good.size() - 100)},
                        Case{"a count beyond any atlas", huge}, Case{"more than an atlas", trailing},
                        Case{"not a number", nan}}) {
    WriteAll(file, c.bytes);
    UiAtlas atlas = LoadOrBuildUiAtlas(UiAtlasSources{}, folder.root());
    ExpectSameAtlas(atlas, TestAtlas());
    EXPECT_TRUE(ReadAll(file) == good) << c.what << ": stored again";
  }
}

// A FIFO where the atlas is kept, or among the sprites, would hold the start for good if it
// were opened: it is passed over (and the kept one is replaced by a plain file).
TEST(UiAtlasCache, AFifoInPlaceOfAFileIsNeverOpened) {
  if (!UiAtlasKey(UiAtlasSources{})) GTEST_SKIP() << "this build keeps no atlas";
  TempFolder folder("atlas-fifo");
  UiAtlasSources sources;
  sources.spritesDir = folder / "sprites";
  std::filesystem::create_directories(sources.spritesDir);
  ASSERT_EQ(::mkfifo((sources.spritesDir / "pipe.png").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((folder / "ui-atlas.bin").c_str(), 0600), 0);
  LogCapture log;
  UiAtlas atlas = LoadOrBuildUiAtlas(sources, folder.root(), folder / "ui-atlas.bin");
  EXPECT_EQ(atlas.Sprite("pipe"), nullptr);
  EXPECT_TRUE(log.Contains("pipe.png")) << "the sprite left out is named";
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "ui-atlas.bin")) << "the atlas kept as a plain file";
  EXPECT_NE(LoadOrBuildUiAtlas(sources, folder.root()).Sprite("circle"), nullptr) << "and read back";
}

}  // namespace

#endif
