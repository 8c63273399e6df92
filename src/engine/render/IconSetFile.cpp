// IconSetFile: a magic, the picture count, then per picture its name, index, size, nine-slice
// border and premultiplied pixels (little-endian, as every target of this game is).
#include "engine/render/IconSetFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>

#include "engine/serial/RawValues.h"

namespace {

// Writes a list of pictures as one byte stream and reads such a stream back. The writer checks
// nothing; the reader tests each size, number and border before relying on it and returns nullopt
// at the first failure, so a caller gets the whole list or none of it. Nothing in the stream marks
// where a field begins, so both functions must keep the same field order and widths.
constexpr char kMagic[8] = {'F', 'F', 'I', 'C', 'O', 'N', 'S', '1'};
constexpr uint32_t kMaxPictures = 4096;
constexpr uint32_t kMaxName = 256;
constexpr int32_t kMaxSide = 2048;  // the atlas's side: a larger picture could never be placed

}  // namespace

void WriteIconSet(std::ostream& out, const std::vector<IconPicture>& pictures) {
  out.write(kMagic, sizeof kMagic);
  PutRaw(out, static_cast<uint32_t>(pictures.size()));
  for (const IconPicture& p : pictures) {
    PutRaw(out, static_cast<uint32_t>(p.name.size()));
    out.write(p.name.data(), static_cast<std::streamsize>(p.name.size()));
    for (int32_t v : {p.index, p.width, p.height}) PutRaw(out, v);
    for (int k = 0; k < 4; ++k) PutRaw(out, p.border[k]);
    // No byte count goes out with the pixels: the reader derives it as width * height * 4, so rgba
    // must hold exactly that many bytes or the next picture is read from the wrong place.
    out.write(reinterpret_cast<const char*>(p.rgba.data()), static_cast<std::streamsize>(p.rgba.size()));
  }
}

std::optional<std::vector<IconPicture>> ReadIconSet(std::istream& in) {
  char magic[sizeof kMagic];
  uint32_t count = 0;
  // The count is capped before it sizes the vector below, so a corrupt value cannot ask for a huge
  // allocation.
  if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !GetRaw(in, count) ||
      count > kMaxPictures)
    return std::nullopt;
  std::vector<IconPicture> pictures(count);
  for (IconPicture& p : pictures) {
    uint32_t nameSize = 0;
    if (!GetRaw(in, nameSize) || nameSize > kMaxName) return std::nullopt;
    p.name.resize(nameSize);
    if (nameSize > 0 && !in.read(p.name.data(), nameSize)) return std::nullopt;
    int32_t index = 0, width = 0, height = 0;
    if (!GetRaw(in, index) || !GetRaw(in, width) || !GetRaw(in, height)) return std::nullopt;
    // Both sides are bounded before the pixel buffer is sized from them: at most 2048 * 2048 * 4 =
    // 16777216 bytes.
    if (index < -1 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    p.index = index;
    p.width = width;
    p.height = height;
    for (int k = 0; k < 4; ++k) {
      float v = 0.0f;
      // NaN would pass both comparisons, hence the isfinite test. A 64 by 32 picture allows
      // borders from 0 to 32.
      if (!GetRaw(in, v) || !std::isfinite(v) || v < 0.0f || v > static_cast<float>(std::min(width, height))) return std::nullopt;
      p.border[k] = v;
    }
    p.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!in.read(reinterpret_cast<char*>(p.rgba.data()), static_cast<std::streamsize>(p.rgba.size()))) return std::nullopt;
  }
  if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;  // more than an icon set
  return pictures;
}
