// What the web build's standard library (emscripten 3.1.6: libc++ 13) lacks of C++20 and of
// the floating-point <charconv> that the engine uses, with the semantics of the desktop's
// libstdc++. Force-included into every web translation unit by cmake/FrostfireWeb.cmake;
// nothing else includes it. Each piece is left out once the library provides it.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>  // libstdc++ reaches it through <string>; libc++ 13 needs it named
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

namespace web_compat {

// A shortest text that reads back to exactly `value`, as to_chars without a format promises;
// NOTE: its form may differ (printf's "1e+02" where to_chars writes "100"), which the engine's
// uses (a float's decimal digits read back as a double) do not see.
template <class F>
to_chars_result ShortestToChars(char* first, char* last, F value) {
  char text[40];
  int length = 0;
  constexpr int kMaxDigits = is_same_v<F, float> ? 9 : 17;
  for (int digits = 1; digits <= kMaxDigits; ++digits) {
    length = snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    F back = is_same_v<F, float> ? static_cast<F>(strtof(text, nullptr)) : static_cast<F>(strtod(text, nullptr));
    if (back == value || value != value) break;
  }
  if (length < 0 || length > last - first) return {last, errc::value_too_large};
  memcpy(first, text, static_cast<size_t>(length));
  return {first + length, errc{}};
}

// Reads like from_chars with chars_format::general: no leading space or "+", no hex form.
template <class F>
from_chars_result FromChars(const char* first, const char* last, F& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || *p == ' ' || *p == '+' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')
    return {first, errc::invalid_argument};
  string text(first, last);
  // strtod would read "0x1p3" as hex; from_chars reads its "0" and stops.
  const size_t digits = static_cast<size_t>(p - first);
  if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
    text.resize(digits + 1);
  errno = 0;
  char* end = nullptr;
  F parsed = is_same_v<F, float> ? static_cast<F>(strtof(text.c_str(), &end)) : static_cast<F>(strtod(text.c_str(), &end));
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc{}};
}

}  // namespace web_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
  return web_compat::ShortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return web_compat::ShortestToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return web_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return web_compat::FromChars(first, last, value);
}

}  // namespace std
