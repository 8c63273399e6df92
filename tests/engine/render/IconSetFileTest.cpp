// The painted icon set kept as a file (the web build ships it): it reads back picture for picture,
// anything damaged reads as nothing, and an atlas built from it is the atlas painted in place.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "engine/render/IconSetFile.h"
#include "engine/render/TestAtlas.h"
#include "engine/render/UiAtlas.h"
#include "support/TempFolder.h"

namespace {

// Builds a set of two small pictures, writes it to bytes in memory and reads it back, expecting
// every field to survive. The damage tests then cut those bytes short or overwrite one field at a
// fixed offset, which holds only while the first picture's name keeps its seven letters. The last
// test sends the real painted set through a file into an atlas and compares that with one painted
// directly.
std::vector<IconPicture> TwoPictures() {
  IconPicture named{"rounded", -1, 2, 3, std::vector<uint8_t>(2 * 3 * 4, 0), glm::vec4(1.0f, 0.0f, 1.0f, 2.0f)};
  // 24 bytes, the last 23 * 7 = 161, so no value wraps or repeats and a swapped channel or row
  // would show.
  for (size_t i = 0; i < named.rgba.size(); ++i) named.rgba[i] = static_cast<uint8_t>(i * 7);
  IconPicture numbered{"wood", 1, 1, 1, {10, 20, 30, 255}, glm::vec4(0.0f)};
  return {named, numbered};
}

std::string Bytes(const std::vector<IconPicture>& pictures) {
  std::ostringstream out;
  WriteIconSet(out, pictures);
  return out.str();
}

std::optional<std::vector<IconPicture>> Read(const std::string& bytes) {
  std::istringstream in(bytes);
  return ReadIconSet(in);
}

// Where the first picture's fields lie in Bytes(TwoPictures()): magic 8, count 4, name size 4, name 7.
constexpr size_t kFirstIndex = 8 + 4 + 4 + 7, kFirstWidth = kFirstIndex + 4, kFirstBorder = kFirstIndex + 12;

// The value's type sets how many bytes are replaced: 'X' changes one, a uint32_t four. The string
// is taken by value, so the caller's good bytes stay whole for the next case.
template <typename T>
std::string With(std::string bytes, size_t at, T value) {
  // memcpy because a field may lie unaligned, as the index does at byte 23.
  std::memcpy(bytes.data() + at, &value, sizeof value);
  return bytes;
}

}  // namespace

TEST(IconSetFile, ReadsBackWhatWasWritten) {
  const std::vector<IconPicture> pictures = TwoPictures();
  std::optional<std::vector<IconPicture>> back = Read(Bytes(pictures));
  ASSERT_TRUE(back);
  // Fatal on a mismatch, since the loop below indexes both sets by the same i.
  ASSERT_EQ(back->size(), pictures.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE(pictures[i].name);
    EXPECT_EQ((*back)[i].name, pictures[i].name);
    EXPECT_EQ((*back)[i].index, pictures[i].index);
    EXPECT_EQ((*back)[i].width, pictures[i].width);
    EXPECT_EQ((*back)[i].height, pictures[i].height);
    EXPECT_EQ((*back)[i].border, pictures[i].border);
    EXPECT_EQ((*back)[i].rgba, pictures[i].rgba);
  }
  EXPECT_TRUE(Read(Bytes({})).has_value()) << "an empty set is a set";
}

TEST(IconSetFile, DamagedOrForeignBytesReadAsNothing) {
  const std::string good = Bytes(TwoPictures());
  // Stops one byte short of the whole, which is valid. Some cuts leave the first picture complete,
  // yet the count still promises two.
  for (size_t length = 0; length < good.size(); ++length)
    EXPECT_FALSE(Read(good.substr(0, length))) << "cut to " << length << " of " << good.size() << " bytes";
  // One fault per row. The first picture is 2 wide, so a border of 3 cannot fit; -1 is a valid
  // index, so -2 is the first bad one. NaN needs its own row because it compares false with every
  // bound.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"another magic", With(good, 0, 'X')},
      {"more pictures than any set", With(good, 8, uint32_t{1u << 30})},
      {"a name longer than any", With(good, 12, uint32_t{1u << 30})},
      {"an index below -1", With(good, kFirstIndex, int32_t{-2})},
      {"no width", With(good, kFirstWidth, int32_t{0})},
      {"wider than the atlas", With(good, kFirstWidth, int32_t{1 << 20})},
      {"a negative border", With(good, kFirstBorder, -1.0f)},
      {"a border that is not a number", With(good, kFirstBorder, std::numeric_limits<float>::quiet_NaN())},
      {"a border wider than the picture", With(good, kFirstBorder, 3.0f)},
      {"bytes after the set", good + "x"},
  };
  for (const auto& c : cases) EXPECT_FALSE(Read(c.bytes)) << c.what;
}

TEST(IconSetFile, AnAtlasFromThePaintedSetIsTheAtlasPaintedInPlace) {
  TempFolder folder;
  UiAtlasSources sources;
  sources.paintedIcons = folder / "icon-set.bin";
  {
    // The inner scope closes the stream, so the whole set is on disk before Build opens it.
    std::ofstream out(sources.paintedIcons, std::ios::binary);
    WriteIconSet(out, PaintIconSet(sources.boldFont.string()));
  }
  const UiAtlas& painted = TestAtlas();
  const UiAtlas fromFile = UiAtlas::Build(sources);
  // Compared inside EXPECT_TRUE so that a failure does not print both pixel buffers.
  EXPECT_TRUE(fromFile.rgba() == painted.rgba()) << "the pixels";
  EXPECT_EQ(fromFile.SpriteNames(), painted.SpriteNames());
  ASSERT_TRUE(fromFile.Icon(1) && painted.Icon(1));
  EXPECT_EQ(fromFile.Icon(1)->uvMin, painted.Icon(1)->uvMin);

  // A damaged file is no reason to show no icons: they are painted instead.
  std::ofstream(sources.paintedIcons, std::ios::binary | std::ios::trunc) << "FFICONS1 and then nothing sensible";
  // The temporary stream above closes at the end of its statement, so Build meets the overwritten
  // file.
  EXPECT_TRUE(UiAtlas::Build(sources).rgba() == painted.rgba());
}

#endif  // FROSTFIRE_HAS_RENDER
