// frostfire_icons: draws the web app's icons from the game's own icon set, at build time (the
// web build runs it under node). The picture is the game's log pile ("wood") in the campfire's
// warm glow ("soft", tinted) on the page's night colour:
//   icon-192.png, icon-512.png   rounded squares, for the manifest and the home screen
//   icon-maskable-512.png        full bleed, the art inside the central circle a launcher keeps
//   apple-touch-icon.png (180)   square; iOS rounds it itself
//   favicon.ico (32, 16)         PNG images in an ICO file; favicon-32.png for the link tag
// With --icon-set it writes the game's painted icon set instead (IconSetFile), which the web
// build packs with its content so that the browser need not paint it at start.
// Usage: frostfire_icons BOLD_FONT OUT_DIR
//        frostfire_icons --icon-set BOLD_FONT FILE
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <stb_image_write.h>

#include "engine/render/IconSet.h"
#include "engine/render/IconSetFile.h"

namespace {

using glm::vec2;
using glm::vec4;

const vec4 kNight{0x0b / 255.0f, 0x13 / 255.0f, 0x20 / 255.0f, 1.0f};  // the page's background
const vec4 kGlow{1.0f, 0.62f, 0.24f, 1.0f};                              // the fire's warmth

struct Canvas {
  int size;
  std::vector<vec4> pixels;  // premultiplied
  explicit Canvas(int s) : size(s), pixels(static_cast<size_t>(s * s), vec4(0.0f)) {}

  // A premultiplied colour painted over the pixel at (x, y).
  void Over(int x, int y, vec4 premultiplied) {
    vec4& d = pixels[static_cast<size_t>(y * size + x)];
    d = premultiplied + d * (1.0f - premultiplied.w);
  }
};

// The background: a square with corners rounded by `radius` (a fraction of the side), edges
// anti-aliased by coverage.
void PaintBackground(Canvas& c, float radius) {
  const float half = c.size / 2.0f, r = radius * c.size;
  for (int y = 0; y < c.size; ++y)
    for (int x = 0; x < c.size; ++x) {
      vec2 q = glm::abs(vec2(x + 0.5f, y + 0.5f) - half) - (half - r);
      float outside = glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
      float cover = glm::clamp(0.5f - outside, 0.0f, 1.0f);
      if (cover > 0.0f) c.Over(x, y, kNight * cover);
    }
}

// Draws `picture` (premultiplied RGBA) scaled into the square of side `side` centred at `centre`,
// multiplied by `tint`, sampled bilinearly.
void PaintPicture(Canvas& c, const IconPicture& picture, vec2 centre, float side, vec4 tint) {
  auto texel = [&](int x, int y) {
    x = glm::clamp(x, 0, picture.width - 1);
    y = glm::clamp(y, 0, picture.height - 1);
    const uint8_t* p = &picture.rgba[static_cast<size_t>((y * picture.width + x) * 4)];
    return vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  };
  const vec2 origin = centre - side / 2.0f;
  for (int y = std::max(0, static_cast<int>(origin.y)); y < std::min(c.size, static_cast<int>(origin.y + side) + 1); ++y)
    for (int x = std::max(0, static_cast<int>(origin.x)); x < std::min(c.size, static_cast<int>(origin.x + side) + 1); ++x) {
      vec2 uv = (vec2(x + 0.5f, y + 0.5f) - origin) / side;
      if (uv.x < 0.0f || uv.y < 0.0f || uv.x > 1.0f || uv.y > 1.0f) continue;
      vec2 at = uv * vec2(picture.width, picture.height) - 0.5f;
      vec2 base = glm::floor(at), f = at - base;
      int bx = static_cast<int>(base.x), by = static_cast<int>(base.y);
      vec4 s = glm::mix(glm::mix(texel(bx, by), texel(bx + 1, by), f.x), glm::mix(texel(bx, by + 1), texel(bx + 1, by + 1), f.x), f.y);
      c.Over(x, y, s * tint);
    }
}

const IconPicture* Find(const std::vector<IconPicture>& set, const std::string& name) {
  for (const IconPicture& p : set)
    if (p.name == name) return &p;
  return nullptr;
}

// The icon at `size`: background corners rounded by `corner`, the art `art` of the side wide.
Canvas Draw(const std::vector<IconPicture>& set, int size, float corner, float art) {
  Canvas c(size);
  PaintBackground(c, corner);
  const vec2 centre(size / 2.0f, size / 2.0f);
  PaintPicture(c, *Find(set, "soft"), centre, art * size * 1.7f, kGlow);
  PaintPicture(c, *Find(set, "wood"), centre + vec2(0.0f, art * size * 0.04f), art * size, vec4(1.0f));
  return c;
}

std::vector<uint8_t> Png(const Canvas& c) {
  std::vector<uint8_t> rgba(c.pixels.size() * 4);
  for (size_t i = 0; i < c.pixels.size(); ++i) {
    vec4 p = c.pixels[i];
    vec4 straight = p.w > 0.0f ? p / p.w : vec4(0.0f);
    straight.w = p.w;
    for (int k = 0; k < 4; ++k) rgba[i * 4 + k] = static_cast<uint8_t>(std::lround(glm::clamp(straight[k], 0.0f, 1.0f) * 255.0f));
  }
  std::vector<uint8_t> out;
  stbi_write_png_to_func([](void* context, void* data, int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + length);
  }, &out, c.size, c.size, 4, rgba.data(), c.size * 4);
  return out;
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) std::fprintf(stderr, "frostfire_icons: cannot write %s\n", path.c_str());
  return static_cast<bool>(file);
}

// An ICO file holding PNG images (each entry: width, height, colours, reserved, planes, bits,
// size, offset; little-endian).
std::vector<uint8_t> Ico(const std::vector<std::pair<int, std::vector<uint8_t>>>& images) {
  std::vector<uint8_t> out = {0, 0, 1, 0, static_cast<uint8_t>(images.size()), 0};
  auto put32 = [&out](uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  };
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (const auto& [size, png] : images) {
    out.insert(out.end(), {static_cast<uint8_t>(size), static_cast<uint8_t>(size), 0, 0, 1, 0, 32, 0});
    put32(static_cast<uint32_t>(png.size()));
    put32(offset);
    offset += static_cast<uint32_t>(png.size());
  }
  for (const auto& image : images) out.insert(out.end(), image.second.begin(), image.second.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--icon-set") {
    std::ostringstream bytes;
    WriteIconSet(bytes, PaintIconSet(argv[2]));
    const std::string text = bytes.str();
    return Write(argv[3], std::vector<uint8_t>(text.begin(), text.end())) ? 0 : 1;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: frostfire_icons BOLD_FONT OUT_DIR\n       frostfire_icons --icon-set BOLD_FONT FILE\n");
    return 2;
  }
  const std::vector<IconPicture> set = PaintIconSet(argv[1]);
  if (!Find(set, "wood") || !Find(set, "soft")) {
    std::fprintf(stderr, "frostfire_icons: the icon set has no \"wood\" or \"soft\" picture\n");
    return 1;
  }
  const std::string dir = argv[2];
  bool ok = Write(dir + "/icon-192.png", Png(Draw(set, 192, 0.22f, 0.7f)));
  ok = Write(dir + "/icon-512.png", Png(Draw(set, 512, 0.22f, 0.7f))) && ok;
  // A launcher may cut a maskable icon down to the circle of 80% of its side: the art stays inside.
  ok = Write(dir + "/icon-maskable-512.png", Png(Draw(set, 512, 0.0f, 0.5f))) && ok;
  ok = Write(dir + "/apple-touch-icon.png", Png(Draw(set, 180, 0.0f, 0.66f))) && ok;
  std::vector<uint8_t> favicon32 = Png(Draw(set, 32, 0.18f, 0.86f));
  ok = Write(dir + "/favicon-32.png", favicon32) && ok;
  ok = Write(dir + "/favicon.ico", Ico({{32, favicon32}, {16, Png(Draw(set, 16, 0.18f, 0.9f))}})) && ok;
  return ok ? 0 : 1;
}
