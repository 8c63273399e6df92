// CborCheck: a check of untrusted CBOR bytes before a decoder that trusts them sees them.
// nlohmann's reader recurses once per nesting level, reserves what a length claims and keeps
// text that is not UTF-8; this walk does none of that (no recursion, nothing allocated per
// item) and refuses, naming the byte and what it found, whatever a JSON value cannot hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Empty when `bytes` are exactly one well-formed CBOR item made only of what JSON has: integers
// in the 64-bit range, finite numbers, UTF-8 text, true, false, null, arrays and maps keyed by
// text, nested at most `maxDepth` containers deep. Otherwise one phrase saying what was found
// and at which byte ("at byte 17 a text declares 4294967295 bytes but only 12 follow").
std::optional<std::string> CheckCborForJson(std::span<const uint8_t> bytes, size_t maxDepth);

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::span<const uint8_t> text);
