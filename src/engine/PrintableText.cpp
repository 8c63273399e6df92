// Escaping of untrusted text for messages.
#include "engine/PrintableText.h"

#include <cstdint>

#include <fmt/format.h>

namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0 when the byte there begins none
// (a stray continuation byte, an overlong form, a surrogate, a value past U+10FFFF, a cut end).
size_t SequenceLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length = 0;
  uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead == 0xE0) length = 3, low = 0xA0;
  else if (lead == 0xED) length = 3, high = 0x9F;
  else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
  else if (lead == 0xF0) length = 4, low = 0x90;
  else if (lead == 0xF4) length = 4, high = 0x8F;
  else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
  else return 0;
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<uint8_t>(text[i]);
    const size_t length = SequenceLength(text, i);
    // C1 controls are U+0080..U+009F, written C2 80..C2 9F.
    const bool c1 = length == 2 && c == 0xC2 && static_cast<uint8_t>(text[i + 1]) <= 0x9F;
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (length == 0 || c < 0x20 || c == 0x7F) out += fmt::format("\\x{:02X}", c);
    else if (c1) out += fmt::format("\\x{:02X}\\x{:02X}", c, static_cast<uint8_t>(text[i + 1]));
    else out.append(text.substr(i, length));
    i += length == 0 ? 1 : length;
  }
  return out;
}

std::string PrintableExcerpt(std::string_view text, size_t limit) {
  if (text.size() <= limit) return PrintableText(text);
  size_t end = limit;
  // Back to the start of the character the limit falls in.
  while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
  return PrintableText(text.substr(0, end)) + "...";
}
