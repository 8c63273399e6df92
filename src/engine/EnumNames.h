// Names of enumeration values, declared once next to the enumeration:
//
//   enum class ResourceType { money = 0, wood = 1 };
//   ENUM_NAMES(ResourceType, money, wood)
//
// The names serve the content loader, the save encoding, analytics and storage keys.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// Widening to int64_t lets one entry type serve enumerations of different underlying types, so
// code can walk the table without knowing E. The name is a view; ENUM_NAMES fills it from a string
// literal, which lives as long as the program.
struct EnumEntry {
  int64_t value;
  std::string_view name;
};

// Specialised by ENUM_NAMES; an enumeration without names is a compile error where names are used.
template <class E>
struct EnumTraits;

// False when EnumTraits<E> is only declared, which is what keeps unnamed enumerations out of the
// functions below.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTraits<E>::entries; };

// Entries come in the order ENUM_NAMES lists them, which need not be the order of the values.
template <NamedEnum E>
std::span<const EnumEntry> EnumEntries() {
  return EnumTraits<E>::entries;
}

// The name of a value; a value without a name (a cast integer) reads as its number.
template <NamedEnum E>
std::string EnumName(E value) {
  // The first match wins: enumerators that share a value all read as the one listed first.
  for (const EnumEntry& e : EnumEntries<E>())
    if (e.value == static_cast<int64_t>(value)) return std::string(e.name);
  // This number does not read back. With money = 0 and wood = 1, the value 7 gives "7", and
  // EnumFromName("7") gives nullopt.
  return std::to_string(static_cast<int64_t>(value));
}

// The match is exact and case-sensitive: "wood" is found, while "Wood" and an empty text give
// nullopt.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const EnumEntry& e : EnumEntries<E>())
    if (e.name == name) return static_cast<E>(e.value);
  return std::nullopt;
}

// Stringizing v keeps the text equal to the enumerator's spelling, and E::v fails to compile if
// there is no such enumerator. The trailing comma separates entries and is allowed after the last
// one.
#define ENUM_NAMES_ENTRY_(E, v) EnumEntry{static_cast<int64_t>(E::v), #v},
// Forces one more macro scan, so that a __VA_ARGS__ handed on as a single argument is split at its
// commas.
#define ENUM_NAMES_EXPAND_(x) x
#define ENUM_NAMES_FE_1(E, a) ENUM_NAMES_ENTRY_(E, a)
// A macro cannot call itself, so there is one step per count: each emits its first name and hands
// the rest to the step below. FE_3 with a, b, c emits a, FE_2 emits b, and FE_1 emits c and ends
// the chain.
#define ENUM_NAMES_FE_2(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_1(E, __VA_ARGS__))
#define ENUM_NAMES_FE_3(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_2(E, __VA_ARGS__))
#define ENUM_NAMES_FE_4(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_3(E, __VA_ARGS__))
#define ENUM_NAMES_FE_5(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_4(E, __VA_ARGS__))
#define ENUM_NAMES_FE_6(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_5(E, __VA_ARGS__))
#define ENUM_NAMES_FE_7(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_6(E, __VA_ARGS__))
#define ENUM_NAMES_FE_8(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_7(E, __VA_ARGS__))
#define ENUM_NAMES_FE_9(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_8(E, __VA_ARGS__))
#define ENUM_NAMES_FE_10(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_9(E, __VA_ARGS__))
#define ENUM_NAMES_FE_11(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_10(E, __VA_ARGS__))
#define ENUM_NAMES_FE_12(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_11(E, __VA_ARGS__))
#define ENUM_NAMES_FE_13(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_12(E, __VA_ARGS__))
#define ENUM_NAMES_FE_14(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_13(E, __VA_ARGS__))
#define ENUM_NAMES_FE_15(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_14(E, __VA_ARGS__))
#define ENUM_NAMES_FE_16(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_15(E, __VA_ARGS__))
#define ENUM_NAMES_FE_17(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_16(E, __VA_ARGS__))
#define ENUM_NAMES_FE_18(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_17(E, __VA_ARGS__))
#define ENUM_NAMES_FE_19(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_18(E, __VA_ARGS__))
#define ENUM_NAMES_FE_20(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_19(E, __VA_ARGS__))
#define ENUM_NAMES_FE_21(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_20(E, __VA_ARGS__))
#define ENUM_NAMES_FE_22(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_21(E, __VA_ARGS__))
#define ENUM_NAMES_FE_23(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_22(E, __VA_ARGS__))
#define ENUM_NAMES_FE_24(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_23(E, __VA_ARGS__))
#define ENUM_NAMES_FE_25(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_24(E, __VA_ARGS__))
#define ENUM_NAMES_FE_26(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_25(E, __VA_ARGS__))
#define ENUM_NAMES_FE_27(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_26(E, __VA_ARGS__))
#define ENUM_NAMES_FE_28(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_27(E, __VA_ARGS__))
#define ENUM_NAMES_FE_29(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_28(E, __VA_ARGS__))
// The longest list supported. A longer one needs a further step here, a further parameter in
// ENUM_NAMES_PICK_ and a higher first number in ENUM_NAMES_FOR_EACH_.
#define ENUM_NAMES_FE_30(E, a, ...) ENUM_NAMES_ENTRY_(E, a) ENUM_NAMES_EXPAND_(ENUM_NAMES_FE_29(E, __VA_ARGS__))
// Selects the step through its 31st argument, N. The names push the countdown to the right: for
// money, wood the third argument is 30, the fourth 29, and so the 31st is 2, giving
// ENUM_NAMES_FE_2.
#define ENUM_NAMES_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, \
                         _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, N, ...)     \
  ENUM_NAMES_FE_##N
// The countdown must run from 30 to 1 without gaps, or N no longer equals the number of names.
#define ENUM_NAMES_FOR_EACH_(E, ...)                                                                  \
  ENUM_NAMES_EXPAND_(ENUM_NAMES_PICK_(__VA_ARGS__, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, \
                                      17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2,        \
                                      1)(E, __VA_ARGS__))

// Declares the names of an enumeration's values (at namespace scope, after the enumeration).
#define ENUM_NAMES(E, ...)                                                            \
  template <>                                                                         \
  struct EnumTraits<E> {                                                              \
    static constexpr EnumEntry entries[] = {ENUM_NAMES_FOR_EACH_(E, __VA_ARGS__)}; \
  };
