// IconSet: the painted icons and UI shapes. Each is drawn on a 128 px square (y down) from a
// few distance-function shapes with dark outlines, so it stays readable at phone size.
#include "engine/render/IconSet.h"

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <stb_truetype.h>

#include "engine/render/Raster2D.h"

namespace {

using glm::vec2;
using glm::vec4;
using sdf::Box;
using sdf::Circle;
using sdf::Ellipse;
using sdf::Segment;

// Paints the built-in pictures in code. PaintIconSet calls the painters, which fill a fresh
// Raster2D with shapes given as signed distances (negative inside) and hand it to Picture to be
// packed as RGBA8 with a name, an index and a nine-slice border. Later fills cover earlier ones,
// so the order of calls within a painter is the order of its layers, back to front. The coloured
// icons come first in the result, then the plain white shapes, which share WhiteShape and a few
// distance functions.
constexpr int kSize = 128;
constexpr vec4 kWhite{1, 1, 1, 1};

// 0xF7C94A splits into 247, 201 and 74, giving about 0.97, 0.79 and 0.29.
vec4 Rgb(int hex, float alpha = 1.0f) {
  return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, alpha};
}

float Poly(vec2 p, std::initializer_list<vec2> points) {
  // The span looks straight into the caller's braced list, which lives until the end of the
  // calling expression; nothing is copied.
  return sdf::Polygon(p, std::span<const vec2>(points.begin(), points.size()));
}

// A point turned by `degrees` about `centre`.
vec2 Turn(vec2 p, vec2 centre, float degrees) {
  // With y down, 90 degrees takes a point right of the centre to above it: (1, 0) becomes (0, -1).
  // Wheat turns the sample point rather than the shape, so the drawn shape turns the opposite way,
  // clockwise for positive degrees.
  float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  vec2 d = p - centre;
  return centre + vec2(c * d.x + s * d.y, -s * d.x + c * d.y);
}

// Painters pass -1 as the index of a picture that BuiltInIconIndices does not list.
IconPicture Picture(std::string name, int index, const Raster2D& r, vec4 border = vec4(0.0f)) {
  return {std::move(name), index, r.width(), r.height(), r.ToRgba8(), border};
}

// Coverage of one glyph of the bold font, for the coin's sign.
class GlyphStamp {
 public:
  // stb_truetype keeps a pointer into data_ instead of copying the font, so data_ must not change
  // after this, and a copy of the object would still point into the original's bytes. The empty
  // check comes first because the calls after it read the data. With a missing or unusable font
  // ok_ stays false and Stamp paints nothing, leaving the coin without its sign.
  explicit GlyphStamp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), {});
    ok_ = !data_.empty() && stbtt_InitFont(&font_, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)) != 0;
  }
  // Paints the glyph centred on `centre`, `pixelHeight` tall.
  void Stamp(Raster2D& r, int codepoint, float pixelHeight, vec2 centre, vec4 color) const {
    if (!ok_) return;
    // pixelHeight measures the font's ascent to descent, not the box of this one glyph.
    float scale = stbtt_ScaleForPixelHeight(&font_, pixelHeight);
    int w = 0, h = 0, xo = 0, yo = 0;
    unsigned char* bitmap = stbtt_GetCodepointBitmap(&font_, scale, scale, codepoint, &w, &h, &xo, &yo);
    if (!bitmap) return;
    // Centred by the bitmap's own box, so the baseline offsets xo and yo are not needed.
    vec2 origin = centre - vec2(w, h) * 0.5f;
    r.Fill(
        [&](vec2 p) {
          // Floor, not a plain cast: -0.3 must become column -1 and be rejected, where a cast
          // would give column 0.
          int x = static_cast<int>(std::floor(p.x - origin.x)), y = static_cast<int>(std::floor(p.y - origin.y));
          if (x < 0 || y < 0 || x >= w || y >= h) return 1.0f;
          // A byte of 255 gives -0.5, 128 about 0, and 0 gives 0.5.
          return 0.5f - bitmap[y * w + x] / 255.0f;  // coverage as a distance of less than a pixel
        },
        color);
    // Freed after the fill, because the lambda reads the bitmap while it runs.
    stbtt_FreeBitmap(bitmap, nullptr);
  }

 private:
  std::vector<unsigned char> data_;
  stbtt_fontinfo font_{};
  bool ok_ = false;
};

// Rgb is not constexpr, so this may be set during start-up; painting from another file's static
// initialiser could run before it has its colour.
const vec4 kOutline = Rgb(0x2A1A0E);

IconPicture Coin(const GlyphStamp& glyphs) {
  Raster2D r(kSize, kSize);
  r.FillOutlined([](vec2 p) { return Circle(p, {64, 64}, 54); }, Rgb(0xD9A21B), Rgb(0x7A4E08), 5);
  r.Fill([](vec2 p) { return Circle(p, {64, 64}, 44); }, Rgb(0xF7C94A));
  // The groove follows the rim of the face just painted, so both circles must keep the radius 44.
  r.Fill([](vec2 p) { return sdf::Stroke(Circle(p, {64, 64}, 44), 2.5f); }, Rgb(0xC68A12));
  glyphs.Stamp(r, '$', 70, {64, 66}, Rgb(0x9A6308));
  r.Fill([](vec2 p) { return Ellipse(p, {44, 38}, {14, 8}); }, vec4(1, 1, 1, 0.45f));
  return Picture("money", 0, r);
}

IconPicture Log() {
  Raster2D r(kSize, kSize);
  // The corner radius equals the half height, 27, which makes the ends fully round. The cut end,
  // an ellipse of the same half height painted later at x = 98, covers the right one.
  auto body = [](vec2 p) { return Box(p, {58, 66}, {46, 27}, 27); };
  r.FillOutlined(body, Rgb(0x8B5A2B), kOutline, 5);
  r.Fill([](vec2 p) { return Segment(p, {28, 54}, {74, 54}, 2.5f); }, Rgb(0x6A4120));
  r.Fill([](vec2 p) { return Segment(p, {22, 74}, {64, 74}, 2.5f); }, Rgb(0x6A4120));
  r.FillOutlined([](vec2 p) { return Ellipse(p, {98, 66}, {20, 27}); }, Rgb(0xE3B77A), kOutline, 4);
  r.Fill([](vec2 p) { return sdf::Stroke(Ellipse(p, {98, 66}, {11, 15}), 2.0f); }, Rgb(0xB07D45));
  r.Fill([](vec2 p) { return Circle(p, {98, 66}, 3.5f); }, Rgb(0xB07D45));
  return Picture("wood", 1, r);
}

IconPicture Stone() {
  Raster2D r(kSize, kSize);
  auto rock = [](vec2 p) { return Poly(p, {{16, 94}, {28, 52}, {58, 26}, {94, 34}, {114, 70}, {104, 102}, {52, 110}}); };
  r.FillOutlined(rock, Rgb(0x8E949C), Rgb(0x2C3036), 5);
  // The light and dark facets reuse corners of the rock's outline and meet along the edge from
  // (74, 58) to (94, 34); moving a corner means moving it in each polygon that has it.
  r.Fill([](vec2 p) { return Poly(p, {{28, 52}, {58, 26}, {94, 34}, {74, 58}, {40, 64}}); }, Rgb(0xB9BEC6));
  r.Fill([](vec2 p) { return Poly(p, {{74, 58}, {94, 34}, {114, 70}, {104, 102}, {80, 86}}); }, Rgb(0x737982));
  r.Fill([](vec2 p) { return Ellipse(p, {52, 42}, {9, 5}); }, vec4(1, 1, 1, 0.5f));
  return Picture("stone", 2, r);
}

IconPicture Wheat() {
  Raster2D r(kSize, kSize);
  const vec4 grain = Rgb(0xF2C14E), edge = Rgb(0x8A5A12);
  r.FillOutlined([](vec2 p) { return Segment(p, {64, 120}, {64, 34}, 3.5f); }, Rgb(0xC9972E), edge, 3);
  for (int i = 0; i < 4; ++i) {
    // The rows sit at y = 44, 61, 78 and 95, with grains at x = 49 and 79. The sign of `side`
    // mirrors the tilt too, so the tops lean outward. The stalk is painted before them and the top
    // grain after.
    float y = 44.0f + 17.0f * static_cast<float>(i);
    for (float side : {-1.0f, 1.0f}) {
      vec2 c(64 + side * 15, y);
      r.FillOutlined([&](vec2 p) { return Ellipse(Turn(p, c, side * 35.0f), c, {8, 14}); }, grain, edge, 3);
    }
  }
  r.FillOutlined([](vec2 p) { return Ellipse(p, {64, 26}, {8, 15}); }, grain, edge, 3);
  return Picture("wheat", 3, r);
}

IconPicture TradeArrow() {
  Raster2D r(kSize, kSize);
  auto arrow = [](vec2 p) {
    // The shaft runs to x = 72 and the head starts at 62. The overlap joins them into one shape,
    // so the outline goes round the whole arrow and not across the joint.
    return sdf::Union(Box(p, {42, 64}, {30, 14}, 4), Poly(p, {{62, 26}, {116, 64}, {62, 102}}));
  };
  r.FillOutlined(arrow, Rgb(0x5CC84A), Rgb(0x1D5A16), 5);
  r.Fill([](vec2 p) { return Box(p, {42, 58}, {26, 4}, 2); }, vec4(1, 1, 1, 0.35f));
  return Picture("trade_arrow", 4, r);
}

IconPicture Bag() {
  Raster2D r(kSize, kSize);
  auto sack = [](vec2 p) {
    float body = Ellipse(p, {64, 82}, {42, 36});
    float neck = Poly(p, {{48, 40}, {80, 40}, {90, 62}, {38, 62}});
    float flaps = Poly(p, {{40, 14}, {64, 28}, {88, 14}, {82, 42}, {46, 42}});
    // Joined before outlining, so no dark line separates body, neck and flaps. The strap painted
    // next, y = 39 to 49, hides the place where neck and flaps meet.
    return sdf::Union(sdf::Union(body, neck), flaps);
  };
  r.FillOutlined(sack, Rgb(0xC89B62), Rgb(0x4A2F14), 5);
  r.Fill([](vec2 p) { return Box(p, {64, 44}, {22, 5}, 3); }, Rgb(0x6B4522));
  r.Fill([](vec2 p) { return Ellipse(p, {48, 76}, {8, 14}); }, vec4(1, 1, 1, 0.3f));
  return Picture("bag", 5, r);
}

IconPicture Lock() {
  Raster2D r(kSize, kSize);
  auto shackle = [](vec2 p) {
    // p.y - 50 is negative above y = 50, so the intersection keeps the upper part of the ring. The
    // straight legs go on from there at x = 64 - 24 and 64 + 24, and their lower ends disappear
    // behind the body, whose top is at y = 60.
    float arc = sdf::Intersect(sdf::Stroke(Circle(p, {64, 48}, 24), 7), p.y - 50.0f);
    return sdf::Union(arc, sdf::Union(Segment(p, {40, 48}, {40, 70}, 7), Segment(p, {88, 48}, {88, 70}, 7)));
  };
  r.FillOutlined(shackle, Rgb(0xA8AEB8), Rgb(0x2C3036), 4);
  r.FillOutlined([](vec2 p) { return Box(p, {64, 88}, {38, 28}, 8); }, Rgb(0xF0B429), Rgb(0x5A3A06), 5);
  r.Fill([](vec2 p) { return sdf::Union(Circle(p, {64, 82}, 8), Poly(p, {{58, 84}, {70, 84}, {66, 102}, {62, 102}})); },
         Rgb(0x4A3004));
  return Picture("lock", 6, r);
}

// Paints on a raster the caller provides; Bread uses it for both loaves, index 7 and index 19, so
// a change here shows in both.
void PaintBread(Raster2D& r) {
  auto loaf = [](vec2 p) { return sdf::Union(Ellipse(p, {64, 66}, {50, 32}), Box(p, {64, 82}, {50, 16}, 12)); };
  r.FillOutlined(loaf, Rgb(0xD98C3A), Rgb(0x5A3210), 5);
  for (int i = 0; i < 3; ++i) {
    // The cuts are centred on x = 42, 64 and 86; the first runs from (35, 72) up to (49, 54).
    float x = 42.0f + 22.0f * static_cast<float>(i);
    r.Fill([x](vec2 p) { return Segment(p, {x - 7, 72}, {x + 7, 54}, 3.5f); }, Rgb(0xF6D39A));
  }
}

IconPicture Bread(std::string name, int index) {
  Raster2D r(kSize, kSize);
  PaintBread(r);
  return Picture(std::move(name), index, r);
}

IconPicture Axe() {
  Raster2D r(kSize, kSize);
  r.FillOutlined([](vec2 p) { return Segment(p, {34, 112}, {84, 24}, 6); }, Rgb(0xA8743E), kOutline, 4);
  auto blade = [](vec2 p) {
    return sdf::Union(Poly(p, {{68, 20}, {100, 14}, {116, 44}, {104, 66}, {80, 48}}), Circle(p, {110, 40}, 10));
  };
  // Painted after the handle so that the blade covers its upper end.
  r.FillOutlined(blade, Rgb(0xC4CCD6), Rgb(0x2C3036), 4);
  r.Fill([](vec2 p) { return Segment(p, {104, 22}, {114, 44}, 2.5f); }, vec4(1, 1, 1, 0.7f));
  return Picture("axe", 10, r);
}

// The upgrades' pictures: a fur-lined winter boot (speed) and a warm coat (cold resistance).
IconPicture Boots() {
  Raster2D r(kSize, kSize);
  auto boot = [](vec2 p) {
    return sdf::Union(Box(p, {50, 56}, {22, 36}, 8), Box(p, {72, 92}, {40, 17}, 14));
  };
  r.FillOutlined(boot, Rgb(0x8A5A34), kOutline, 5);
  r.FillOutlined([](vec2 p) { return Box(p, {72, 109}, {42, 6}, 4); }, Rgb(0x3A2616), kOutline, 3);
  r.Fill([](vec2 p) { return Segment(p, {40, 60}, {62, 60}, 2.5f); }, Rgb(0x6A4120));
  r.Fill([](vec2 p) { return Segment(p, {40, 72}, {62, 72}, 2.5f); }, Rgb(0x6A4120));
  // The fur cuff comes after the boot because it overlaps the top of the shaft: the cuff spans y =
  // 13 to 35, the shaft starts at 20.
  r.FillOutlined([](vec2 p) { return Box(p, {50, 24}, {28, 11}, 10); }, Rgb(0xEDE6DA), Rgb(0x6B5E4E), 4);
  r.Fill([](vec2 p) { return Ellipse(p, {92, 86}, {10, 5}); }, vec4(1, 1, 1, 0.3f));
  return Picture("boots", -1, r);
}

IconPicture Coat() {
  Raster2D r(kSize, kSize);
  auto coat = [](vec2 p) {
    float body = Poly(p, {{40, 24}, {88, 24}, {100, 114}, {28, 114}});
    float sleeves = sdf::Union(Segment(p, {40, 32}, {18, 96}, 12), Segment(p, {88, 32}, {110, 96}, 12));
    return sdf::Union(body, sleeves);
  };
  r.FillOutlined(coat, Rgb(0xC8463C), Rgb(0x4A1410), 5);
  r.Fill([](vec2 p) { return Segment(p, {64, 34}, {64, 112}, 2.5f); }, Rgb(0x7A2218));
  for (float y : {52.0f, 74.0f, 96.0f}) r.Fill([y](vec2 p) { return Circle(p, {72, y}, 4); }, Rgb(0xF0C060));
  r.FillOutlined([](vec2 p) { return Ellipse(p, {64, 24}, {28, 10}); }, Rgb(0xEDE6DA), Rgb(0x6B5E4E), 4);
  // Placed just beyond the sleeves' ends at (18, 96) and (110, 96); moving a sleeve means moving
  // its circle.
  r.Fill([](vec2 p) { return sdf::Union(Circle(p, {18, 100}, 8), Circle(p, {110, 100}, 8)); }, Rgb(0xEDE6DA));
  return Picture("coat", -1, r);
}

// White UI shapes.

IconPicture WhiteShape(std::string name, const Raster2D::Sdf& shape, int size = kSize, vec4 border = vec4(0.0f)) {
  // Shapes are measured in pixels of this raster and are not scaled to `size`: a 64 px picture
  // needs a shape drawn around (32, 32).
  Raster2D r(size, size);
  r.Fill(shape, kWhite);
  return Picture(std::move(name), -1, r, border);
}

IconPicture Soft() {
  Raster2D r(kSize, kSize);
  r.Fill([](vec2 p) { return Circle(p, {64, 64}, 64); },
         [](vec2 p) {
           // Opacity falls with the square of the distance left to the rim: 1 in the middle, 0.25
           // at 32 px and 0 at 64 px, so the glow ends without a visible edge.
           float t = glm::length(p - vec2(64)) / 64.0f;
           float a = std::max(0.0f, 1.0f - t);
           return vec4(1, 1, 1, a * a);
         });
  return Picture("soft", -1, r);
}

// Clear in the middle, opaque toward the edges and fully so in the corners: a frame of frost
// when stretched over the screen.
IconPicture Vignette() {
  Raster2D r(kSize, kSize);
  r.Fill([](vec2 p) { return Box(p, {64, 64}, {64, 64}, 0); },
         [](vec2 p) {
           // t is 0 in the middle, 1 halfway along an edge and about 1.41 in a corner. The
           // smoothstep makes that 0, about 0.84 and 1; inside t = 0.55 the picture is fully
           // clear.
           float t = glm::length((p - vec2(64)) / 64.0f);
           float a = glm::smoothstep(0.55f, 1.15f, t);
           return vec4(1, 1, 1, a);
         });
  return Picture("vignette", -1, r);
}

float Star(vec2 p, vec2 c, float outer, float inner) {
  std::array<vec2, 10> pts;
  for (int i = 0; i < 10; ++i) {
    // Starts at -90 degrees, which is straight up with y down, and goes on in steps of 36, with
    // even points on the outer radius and odd ones on the inner.
    float a = glm::radians(-90.0f + 36.0f * static_cast<float>(i));
    float radius = i % 2 ? inner : outer;
    pts[static_cast<size_t>(i)] = c + vec2(std::cos(a), std::sin(a)) * radius;
  }
  return sdf::Polygon(p, pts);
}

float Gear(vec2 p) {
  vec2 d = p - vec2(64);
  float angle = std::atan2(d.y, d.x);
  // cos(8 * angle) peaks eight times a turn, which makes eight teeth reaching 52 px from a body of
  // 42. The threshold 0.3 gives a tooth about 40% of its 45 degrees; a higher one makes the teeth
  // narrower.
  float teeth = std::cos(angle * 8.0f) > 0.3f ? 52.0f : 42.0f;
  float body = glm::length(d) - teeth;
  return sdf::Subtract(body, Circle(p, {64, 64}, 16));
}

// Drawn by both sound_on and sound_off, so the speaker stays put when the picture is switched. The
// box and the cone overlap between x = 36 and 46.
float Speaker(vec2 p) {
  return sdf::Union(Box(p, {34, 64}, {12, 16}, 2), Poly(p, {{36, 48}, {66, 22}, {66, 106}, {36, 80}}));
}

float Waves(vec2 p) {
  // 76 - p.x is negative to the right of x = 76, so the intersection leaves the right-hand arc of
  // the ring; the outer ring is cut at 84 in the same way.
  float inner = sdf::Intersect(sdf::Stroke(Circle(p, {60, 64}, 22), 5), 76.0f - p.x);
  float outer = sdf::Intersect(sdf::Stroke(Circle(p, {60, 64}, 40), 5), 84.0f - p.x);
  return sdf::Intersect(sdf::Union(inner, outer), -(p.x - 74.0f));
}

// The bar shared by the three "off" pictures. It is joined to the shape, so where they cross, both
// merge into one white area.
float Strike(vec2 p) { return Segment(p, {20, 20}, {108, 108}, 7); }

float Note(vec2 p) {
  float heads = sdf::Union(Ellipse(p, {40, 96}, {16, 12}), Ellipse(p, {92, 84}, {16, 12}));
  float stems = sdf::Union(Segment(p, {54, 94}, {54, 28}, 5), Segment(p, {106, 82}, {106, 18}, 5));
  float beam = Poly(p, {{50, 24}, {110, 12}, {110, 30}, {50, 42}});
  return sdf::Union(sdf::Union(heads, stems), beam);
}

float Phone(vec2 p) {
  // The screen is cut out as a clear hole. Its centre is 4 px above the body's, which leaves a
  // border of 8 px at the top and sides and 16 px at the bottom.
  return sdf::Subtract(Box(p, {64, 64}, {24, 44}, 8), Box(p, {64, 60}, {16, 32}, 3));
}

float Buzz(vec2 p) {
  // Left and right mirror each other about x = 64 (22 and 106, 10 and 118), clear of the phone,
  // which spans 40 to 88.
  float left = sdf::Union(Segment(p, {22, 44}, {22, 84}, 4), Segment(p, {10, 52}, {10, 76}, 4));
  float right = sdf::Union(Segment(p, {106, 44}, {106, 84}, 4), Segment(p, {118, 52}, {118, 76}, 4));
  return sdf::Union(left, right);
}

float Hand(vec2 p) {
  float finger = Segment(p, {56, 18}, {56, 64}, 11);
  float palm = Box(p, {70, 86}, {28, 26}, 14);
  float knuckles = sdf::Union(Circle(p, {76, 62}, 10), Circle(p, {94, 66}, 9));
  float thumb = Segment(p, {44, 80}, {34, 66}, 9);
  return sdf::Union(sdf::Union(finger, palm), sdf::Union(knuckles, thumb));
}

}  // namespace

// Must list the same numbers the painters below pass to Picture; a new numbered icon needs its
// index here as well.
std::vector<int> BuiltInIconIndices() { return {0, 1, 2, 3, 4, 5, 6, 7, 10, 19}; }

std::vector<IconPicture> PaintIconSet(const std::string& boldFontPath) {
  // The font file is read once per call, and for the coin alone.
  GlyphStamp glyphs(boldFontPath);
  std::vector<IconPicture> out;
  out.push_back(Coin(glyphs));
  out.push_back(Log());
  out.push_back(Stone());
  out.push_back(Wheat());
  out.push_back(TradeArrow());
  out.push_back(Bag());
  out.push_back(Lock());
  out.push_back(Bread("bread", 7));
  out.push_back(Axe());
  out.push_back(Bread("", 19));  // the hungry worker's bubble: the same loaf, by number only
  out.push_back(Boots());
  out.push_back(Coat());

  Raster2D white(8, 8);
  // A constant -1 puts each pixel inside the shape, so the square is solid to its borders with no
  // softened edge.
  white.Fill([](vec2) { return -1.0f; }, kWhite);
  out.push_back(Picture("white", -1, white));
  out.push_back(WhiteShape("circle", [](vec2 p) { return Circle(p, {64, 64}, 63); }));
  out.push_back(WhiteShape("ring", [](vec2 p) { return sdf::Stroke(Circle(p, {64, 64}, 57), 6); }));
  out.push_back(Soft());
  out.push_back(Vignette());
  // Nine-sliced: the corners keep their size, the middle stretches.
  out.push_back(WhiteShape("rounded", [](vec2 p) { return Box(p, {32, 32}, {31.5f, 31.5f}, 20); }, 64, vec4(24)));
  // The box starts 2.5 px in and its corners curve for 18 more, ending at 20.5 px. That lies
  // within the 24 px border, so stretching the middle leaves the corners' curve alone; a larger
  // radius would need a larger border.
  out.push_back(WhiteShape("rounded_outline",
                           [](vec2 p) { return sdf::Stroke(Box(p, {32, 32}, {29.5f, 29.5f}, 18), 2.5f); }, 64,
                           vec4(24)));
  // The tail starts at y = 90, inside the body that ends at 96, so the two join without a gap; its
  // tip is at (64, 124).
  out.push_back(WhiteShape("bubble", [](vec2 p) {
    return sdf::Union(Box(p, {64, 52}, {58, 44}, 24), Poly(p, {{50, 90}, {78, 90}, {64, 124}}));
  }));
  out.push_back(WhiteShape("arrow", [](vec2 p) {
    return sdf::Union(Poly(p, {{64, 6}, {118, 64}, {10, 64}}), Box(p, {64, 90}, {22, 34}, 4));
  }));
  out.push_back(WhiteShape("triangle", [](vec2 p) { return Poly(p, {{64, 10}, {120, 114}, {8, 114}}); }));
  // Centred at y = 68, not 64, because the star reaches 60 px up but about 48.5 px down (60 * cos
  // 36 degrees), filling y = 8 to 116.5.
  out.push_back(WhiteShape("star", [](vec2 p) { return Star(p, {64, 68}, 60, 26); }));
  out.push_back(WhiteShape("check", [](vec2 p) {
    return sdf::Union(Segment(p, {18, 66}, {50, 98}, 10), Segment(p, {50, 98}, {110, 30}, 10));
  }));
  out.push_back(WhiteShape("cross", [](vec2 p) {
    return sdf::Union(Segment(p, {24, 24}, {104, 104}, 10), Segment(p, {104, 24}, {24, 104}, 10));
  }));
  out.push_back(WhiteShape("plus", [](vec2 p) {
    return sdf::Union(Segment(p, {64, 18}, {64, 110}, 11), Segment(p, {18, 64}, {110, 64}, 11));
  }));
  out.push_back(WhiteShape("minus", [](vec2 p) { return Segment(p, {18, 64}, {110, 64}, 11); }));
  out.push_back(WhiteShape("gear", Gear));
  out.push_back(WhiteShape("sound_on", [](vec2 p) { return sdf::Union(Speaker(p), Waves(p)); }));
  out.push_back(WhiteShape("sound_off", [](vec2 p) { return sdf::Union(Speaker(p), Strike(p)); }));
  out.push_back(WhiteShape("music_on", Note));
  out.push_back(WhiteShape("music_off", [](vec2 p) { return sdf::Union(Note(p), Strike(p)); }));
  out.push_back(WhiteShape("vibro_on", [](vec2 p) { return sdf::Union(Phone(p), Buzz(p)); }));
  out.push_back(WhiteShape("vibro_off", [](vec2 p) { return sdf::Union(Phone(p), Strike(p)); }));
  out.push_back(WhiteShape("hand", Hand));
  out.push_back(WhiteShape("house", [](vec2 p) {  // y grows downward: the roof's peak is at the top
    return Poly(p, {{64, 12}, {118, 58}, {102, 58}, {102, 116}, {26, 116}, {26, 58}, {10, 58}});
  }));
  out.push_back(WhiteShape("joystick_base", [](vec2 p) { return sdf::Stroke(Circle(p, {64, 64}, 58), 5); }));
  out.push_back(WhiteShape("joystick_knob", [](vec2 p) { return Circle(p, {64, 64}, 60); }));
  return out;
}
