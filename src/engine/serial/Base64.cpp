/*
 * Encodes bytes to Base64 text and decodes it back, both through tables built at compile time. The
 * encoder takes three bytes at a time and writes four characters as two pair lookups, then
 * finishes a tail of one or two bytes by single characters. The decoder reads groups of four and
 * accepts padding in the last group alone.
 */
#include "engine/serial/Base64.h"

#include <array>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = -1;
  // Whatever is not in the alphabet keeps -1, '=' included, so padding in a wrong place fails the
  // lookup like a stray character.
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return t;
}
constexpr auto kDecode = MakeDecodeTable();

// Two output characters per 12 input bits: half the lookups of one table of 64.
struct PairTable {
  char pairs[4096][2];
};
constexpr PairTable MakePairTable() {
  PairTable t{};
  for (int i = 0; i < 4096; ++i) {
    t.pairs[i][0] = kAlphabet[i >> 6];
    t.pairs[i][1] = kAlphabet[i & 63];
  }
  return t;
}
constexpr PairTable kPairs = MakePairTable();
}  // namespace

std::string EncodeBase64(const std::vector<uint8_t>& bytes) {
  // The length rounds up to whole groups, and filling with '=' means the tail below need not write
  // its padding: 4 bytes give 8 characters, the last two left as '='.
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  char* o = out.data();
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    const char* high = kPairs.pairs[n >> 12];
    const char* low = kPairs.pairs[n & 0xFFF];
    o[0] = high[0];
    o[1] = high[1];
    o[2] = low[0];
    o[3] = low[1];
    o += 4;
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t n = bytes[i] << 16;
    if (rest == 2) n |= bytes[i + 1] << 8;
    *o++ = kAlphabet[(n >> 18) & 63];
    *o++ = kAlphabet[(n >> 12) & 63];
    if (rest == 2) *o++ = kAlphabet[(n >> 6) & 63];  // the rest stays '='
  }
  return out;
}

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int pad = 0;
    // A '=' followed by another character counts as no padding, so "QQ=A" is refused at the
    // lookup.
    if (last) pad = (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=');
    uint32_t n = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text[i + static_cast<size_t>(k)];
      if (k >= 4 - pad) {
        n <<= 6;
        continue;
      }
      int8_t v = kDecode[static_cast<uint8_t>(c)];
      if (v < 0) return std::nullopt;
      n = (n << 6) | static_cast<uint32_t>(v);
    }
    // "QQ==" gives n = 0x410000 and the byte 0x41; "QR==" gives 0x411000, whose leftover bits
    // refuse it.
    out.push_back(static_cast<uint8_t>(n >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(n));
    // Canonical form only: the bits that padding drops must be zero.
    if ((pad == 1 && (n & 0xFF)) || (pad == 2 && (n & 0xFFFF))) return std::nullopt;
  }
  return out;
}
