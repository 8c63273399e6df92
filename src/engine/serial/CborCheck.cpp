/*
 * Walks CBOR bytes once from front to back, keeping a position and a stack of open containers, and
 * stops at the first thing it must refuse. Each step reads one head, decodes its argument and
 * hands over to the check for that major type. Whatever completes an item must end in Done, which
 * counts it in its container and closes those that are full. The walk ends when the outermost item
 * is complete, and bytes left after it are an error. The UTF-8 check serves the text items and can
 * be called by itself.
 */
#include "engine/serial/CborCheck.h"

#include <limits>
#include <vector>

#include <fmt/format.h>

// Decodes each sequence to its code point and tests the value, since the bit patterns alone would
// let overlong forms and surrogates through. Empty input is valid.
bool IsValidUtf8(std::span<const uint8_t> s) {
  size_t i = 0;
  while (i < s.size()) {
    const uint8_t c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t extra = 0;
    // The smallest code point that needs this many bytes; a lower result is an overlong form.
    uint32_t min = 0, code = 0;
    if ((c & 0xE0) == 0xC0) extra = 1, min = 0x80, code = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) extra = 2, min = 0x800, code = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) extra = 3, min = 0x10000, code = c & 0x07;
    else return false;
    // The lead byte and its extra bytes must all be there: E2 82 at the end leaves 2 bytes where 3
    // are needed, and is refused before anything past the end is read.
    if (s.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (s[i + k] & 0x3F);
    }
    // C0 80 decodes to 0, below its minimum of 0x80, and ED A0 80 decodes to 0xD800, a surrogate;
    // both have well-formed bit patterns and fail only here.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

namespace {

// An array or map whose end has not been reached. In a map, keys and values are counted
// separately, so an even `seen` means a key comes next, also when the length is indefinite.
struct Container {
  bool map;
  bool indefinite;
  uint64_t items;  // definite: the keys and values (or elements) it declares
  uint64_t seen;
};

class Walk {
 public:
  Walk(std::span<const uint8_t> bytes, size_t maxDepth) : b_(bytes), maxDepth_(maxDepth) {}

  std::optional<std::string> Run() {
    if (b_.empty()) return "there are no bytes";
    // Every call to Item either fails or moves p_ by at least one byte, so the loop ends.
    while (!complete_) {
      if (auto error = Item()) return error;
    }
    if (p_ != b_.size()) {
      const size_t extra = b_.size() - p_;
      return fmt::format("{} {} the end of the item at byte {}", extra, extra == 1 ? "byte follows" : "bytes follow",
                         p_);
    }
    return std::nullopt;
  }

 private:
  size_t Left() const { return b_.size() - p_; }

  // The item that starts at p_ (or the break that ends the innermost indefinite container).
  std::optional<std::string> Item() {
    // Kept before p_ moves, so that messages name the byte where the item's head is.
    const size_t at = p_;
    if (Left() == 0) return fmt::format("the bytes end at byte {} inside an unfinished array or map", at);
    const uint8_t head = b_[p_++];
    const int major = head >> 5, info = head & 31;
    // Must be worked out before the item is counted: Done changes `seen`, and with it whether a
    // key or a value is due.
    const bool key = !open_.empty() && open_.back().map && open_.back().seen % 2 == 0;

    // The break byte is handled before the major types because it is no item itself. It closes the
    // innermost container, and Done then counts that container as one finished item of its parent.
    if (head == 0xFF) {
      if (open_.empty() || !open_.back().indefinite)
        return fmt::format("at byte {} a break (0xFF) stands outside any indefinite-length array or map", at);
      if (open_.back().map && !key) return fmt::format("at byte {} a map ends between a key and its value", at);
      open_.pop_back();
      return Done();
    }
    if (key && major != 3) return fmt::format("at byte {} a map key is {}, not text", at, KindName(major, info));

    uint64_t argument = 0;
    bool indefinite = false;
    if (auto error = Argument(at, info, argument, indefinite)) return error;
    // Only strings, arrays and maps may have an indefinite length. Major type 7 cannot get here
    // with the marker, as that head is 0xFF, handled above.
    if (indefinite && major != 2 && major != 3 && major != 4 && major != 5)
      return fmt::format("at byte {} {} has the indefinite-length marker", at, KindName(major, info));

    switch (major) {
      case 0: return Done();
      case 1:
        // The value is -1 - argument, so the largest argument allowed, 2^63 - 1, stands for the
        // lowest int64_t. Major type 0 needs no such test: its whole range fits an unsigned 64-bit
        // integer.
        if (argument > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
          return fmt::format("at byte {} a negative integer lies below the 64-bit range", at);
        return Done();
      case 2: return fmt::format("at byte {} there is a byte string, which JSON cannot hold", at);
      case 3: return indefinite ? TextChunks(at) : Text(at, argument);
      case 4:
      case 5: return Open(at, major == 5, indefinite, argument);
      case 6: return fmt::format("at byte {} there is a CBOR tag ({}), which JSON cannot hold", at, argument);
      default: return Simple(at, info, argument);
    }
  }

  std::optional<std::string> Argument(size_t at, int info, uint64_t& argument, bool& indefinite) {
    if (info < 24) {
      argument = static_cast<uint64_t>(info);
      return std::nullopt;
    }
    if (info == 31) {
      indefinite = true;
      return std::nullopt;
    }
    if (info > 27) return fmt::format("at byte {} the head uses the reserved value {}", at, info);
    // 24, 25, 26 and 27 mean that 1, 2, 4 or 8 bytes follow, most significant first: 19 01 F4 has
    // info 25 and the argument 500.
    const size_t size = size_t{1} << (info - 24);
    if (Left() < size) return fmt::format("the bytes end inside the head of the item at byte {}", at);
    for (size_t i = 0; i < size; ++i) argument = (argument << 8) | b_[p_++];
    return std::nullopt;
  }

  std::optional<std::string> Text(size_t at, uint64_t size) {
    // Compared as 64-bit values before the cast to size_t, so a huge length can neither be cut
    // short nor carry p_ past the end.
    if (size > Left()) return fmt::format("at byte {} a text declares {} bytes but only {} follow", at, size, Left());
    if (!IsValidUtf8(b_.subspan(p_, static_cast<size_t>(size))))
      return fmt::format("at byte {} a text of {} bytes is not valid UTF-8", at, size);
    p_ += static_cast<size_t>(size);
    return Done();
  }

  // An indefinite-length text: definite text chunks up to a break.
  std::optional<std::string> TextChunks(size_t at) {
    while (true) {
      if (Left() == 0) return fmt::format("the bytes end inside the text that starts at byte {}", at);
      const size_t chunk = p_;
      const uint8_t head = b_[p_++];
      // Only the break calls Done, so all the chunks together count as one key or value.
      if (head == 0xFF) return Done();
      if ((head >> 5) != 3 || (head & 31) == 31)
        return fmt::format("at byte {} a piece of the text that starts at byte {} is not a plain text", chunk, at);
      uint64_t size = 0;
      bool indefinite = false;
      if (auto error = Argument(chunk, head & 31, size, indefinite)) return error;
      if (size > Left())
        return fmt::format("at byte {} a text declares {} bytes but only {} follow", chunk, size, Left());
      // Each chunk is checked alone, so a character split between two chunks is refused.
      if (!IsValidUtf8(b_.subspan(p_, static_cast<size_t>(size))))
        return fmt::format("at byte {} a text of {} bytes is not valid UTF-8", chunk, size);
      p_ += static_cast<size_t>(size);
    }
  }

  std::optional<std::string> Open(size_t at, bool map, bool indefinite, uint64_t count) {
    // Tested before the empty case below, so an empty container also counts as a level: with a
    // maxDepth of 1, [[]] is refused.
    if (open_.size() >= maxDepth_)
      return fmt::format("at byte {} arrays and maps are nested more than {} deep", at, maxDepth_);
    const char* what = map ? "a map" : "an array";
    // Every item takes at least one byte: a count beyond the bytes left is a lie, refused
    // before anything is reserved for it.
    if (!indefinite && (count > Left() || (map && count > Left() / 2)))
      return fmt::format("at byte {} {} declares {} {} but only {} bytes follow", at, what, count,
                         map ? "entries" : "items", Left());
    // An empty container is complete at once. Pushed on the stack, it would wait for an item and
    // take one that belongs to its parent.
    if (!indefinite && count == 0) return Done();
    // Doubling cannot overflow, because the check above keeps a map's count within half of the
    // bytes left.
    open_.push_back({map, indefinite, map ? 2 * count : count, 0});
    return std::nullopt;
  }

  std::optional<std::string> Simple(size_t at, int info, uint64_t argument) {
    switch (info) {
      case 20:
      case 21:
      case 22: return Done();
      case 23: return fmt::format("at byte {} there is the value 'undefined', which JSON cannot hold", at);
      // An exponent with all its bits set marks infinity or NaN; the field has 5, 8 or 11 bits in
      // half, single and double precision.
      case 25: return Finite(at, ((argument >> 10) & 0x1F) != 0x1F);
      case 26: return Finite(at, ((argument >> 23) & 0xFF) != 0xFF);
      case 27: return Finite(at, ((argument >> 52) & 0x7FF) != 0x7FF);
      default: return fmt::format("at byte {} there is the simple value {}, which JSON cannot hold", at, argument);
    }
  }

  std::optional<std::string> Finite(size_t at, bool finite) {
    if (!finite) return fmt::format("at byte {} a number is infinite or not a number, which JSON cannot hold", at);
    return Done();
  }

  // One item is complete: count it in its container, closing containers that are full.
  std::optional<std::string> Done() {
    // Closing a container completes an item of the one around it, hence the loop. In 81 81 01 the
    // integer fills the inner array, which fills the outer one, and the walk is complete.
    while (!open_.empty()) {
      Container& c = open_.back();
      ++c.seen;
      // An indefinite container is never full by count; only its break closes it.
      if (c.indefinite || c.seen < c.items) return std::nullopt;
      open_.pop_back();
    }
    complete_ = true;
    return std::nullopt;
  }

  // Wording for error messages only. Major type 7 holds both floats and simple values, which
  // `info` tells apart.
  static std::string KindName(int major, int info) {
    switch (major) {
      case 0:
      case 1: return "an integer";
      case 2: return "a byte string";
      case 3: return "a text";
      case 4: return "an array";
      case 5: return "a map";
      case 6: return "a tag";
      default: return info >= 25 && info <= 27 ? "a number" : "a simple value";
    }
  }

  std::span<const uint8_t> b_;
  size_t maxDepth_;
  size_t p_ = 0;
  std::vector<Container> open_;
  bool complete_ = false;
};

}  // namespace

std::optional<std::string> CheckCborForJson(std::span<const uint8_t> bytes, size_t maxDepth) {
  return Walk(bytes, maxDepth).Run();
}
