/*
 * Turns single values into CBOR bytes at the end of the caller's buffer. Integers, text lengths
 * and container counts go through Head, which picks the shortest size, while floating-point
 * numbers write their own lead byte and bits.
 */
#include "engine/serial/CborWriter.h"

#include <bit>
#include <cmath>
#include <limits>

void CborWriter::Head(uint8_t major, uint64_t argument) {
  const uint8_t type = static_cast<uint8_t>(major << 5);
  if (argument < 24) {
    out_.push_back(static_cast<uint8_t>(type | argument));
    return;
  }
  uint8_t head[9];
  // The smallest of 1, 2, 4 or 8 bytes that holds the argument, written high byte first: 500 with
  // major type 0 becomes 19 01 F4.
  int bytes = argument <= 0xFF ? 1 : argument <= 0xFFFF ? 2 : argument <= 0xFFFFFFFFu ? 4 : 8;
  head[0] = static_cast<uint8_t>(type | (bytes == 1 ? 24 : bytes == 2 ? 25 : bytes == 4 ? 26 : 27));
  for (int i = 0; i < bytes; ++i) head[1 + i] = static_cast<uint8_t>(argument >> (8 * (bytes - 1 - i)));
  out_.insert(out_.end(), head, head + 1 + bytes);
}

void CborWriter::Int(int64_t value) {
  // A negative value is stored as -1 - value, so -500 becomes 499. Adding 1 before negating keeps
  // the lowest int64_t from overflowing.
  if (value >= 0) Head(0, static_cast<uint64_t>(value));
  else Head(1, static_cast<uint64_t>(-(value + 1)));
}

void CborWriter::Number(double value) {
  // NOTE: a double outside the float range must not be cast to float at all.
  const bool fits = std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
  const float single = fits ? static_cast<float>(value) : 0.0f;
  // Only an exact round trip takes the short form: 1.5 needs 5 bytes in all, 0.1 needs 9.
  if (fits && static_cast<double>(single) == value) {
    out_.push_back(0xFA);
    const uint32_t bits = std::bit_cast<uint32_t>(single);
    for (int i = 3; i >= 0; --i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return;
  }
  out_.push_back(0xFB);
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  for (int i = 7; i >= 0; --i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void CborWriter::Text(std::string_view text) {
  Head(3, text.size());
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  out_.insert(out_.end(), bytes, bytes + text.size());
}
