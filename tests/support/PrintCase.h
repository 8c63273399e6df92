// Parameterised tests that print their cases: a case struct with a `name` prints as it, and
// CaseName() turns that name, an enumeration's (see support/Printers.h) or a string into the
// test's own name.
//   struct HarvestCase { const char* name; ... };
//   using test_support::PrintTo;        // in the case struct's namespace, so gtest finds it
//   INSTANTIATE_TEST_SUITE_P(Harvest, NodeKinds, ::testing::Values(...), test_support::CaseName());
#pragma once

#include <cctype>
#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/EnumNames.h"
#include "support/Printers.h"

namespace test_support {

template <class T>
concept NamedCase = requires(const T& c) {
  { c.name } -> std::convertible_to<std::string_view>;
};

template <NamedCase T>
void PrintTo(const T& c, std::ostream* os) {
  *os << c.name;
}

// What a case is called: its name, its enumeration value's name, or the string itself.
template <NamedCase T>
std::string CaseLabel(const T& c) {
  return std::string(std::string_view(c.name));
}
template <NamedEnum E>
std::string CaseLabel(E value) {
  return EnumName(value);
}
inline std::string CaseLabel(std::string_view text) { return std::string(text); }

// A test name from a label, as gtest allows them (letters, digits and '_'):
// "a fixed level wins over the player's" becomes "AFixedLevelWinsOverThePlayers".
inline std::string TestNameFrom(std::string_view label) {
  std::string out;
  bool wordStart = true;
  for (char c : label) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\'') continue;
    if (!std::isalnum(u) && c != '_') {
      wordStart = true;
      continue;
    }
    out += wordStart ? static_cast<char>(std::toupper(u)) : c;
    wordStart = false;
  }
  return out.empty() ? std::string("Unnamed") : out;
}

// The name generator for INSTANTIATE_TEST_SUITE_P.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return TestNameFrom(CaseLabel(info.param));
  }
};

}  // namespace test_support
