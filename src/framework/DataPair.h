// The optional (key, value) pairs of an analytics event, as call sites write them:
//   PlumeauHelper::Instance().CustomEvent("upgrade_fire", Pair("number", data->number), Pair("level", data->level));
// A value of any type is taken in its text form: numbers as they are usually written (3, 2.5),
// enumerations by their value's name, text as it is. An absent pair is NoPair (or {}).
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "engine/EnumNames.h"

struct AnalyticsPair {
  std::string key;
  std::string value;  // the text form, not yet normalised
};

using DataPair = std::optional<AnalyticsPair>;

inline constexpr std::nullopt_t NoPair = std::nullopt;

// The text form of a pair's value (or of anything given to StringConverter).
template <class T>
std::string TextForm(const T& value) {
  if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>) {
    return value ? std::string(value) : std::string();
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (NamedEnum<T>) {
    return EnumName(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else {
    return fmt::format("{}", value);
  }
}

template <class V>
DataPair Pair(std::string key, const V& value) {
  return AnalyticsPair{std::move(key), TextForm(value)};
}
