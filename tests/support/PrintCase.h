// Parameterised tests that print their cases: a case struct derived from NamedCase prints as its
// name, and CaseName() turns that name, an enumeration's (see support/Printers.h) or a string
// into the test's own name.
//   struct HarvestCase : test_support::NamedCase { ResourceType type; ... };
//   INSTANTIATE_TEST_SUITE_P(Harvest, NodeKinds, ::testing::Values(HarvestCase{"tree", ...}),
//                            test_support::CaseName());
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

// The base of a case: gtest finds its printer through the base (a friend, looked up with the
// case's own type), so no `using` is needed where the case is declared. Constrained, so gtest's
// catch-all printer gives way to it.
struct NamedCase {
  std::string name;

  template <std::derived_from<NamedCase> T>
  friend void PrintTo(const T& c, std::ostream* os) {
    *os << c.name;
  }
};

// What a case is called: its name, its enumeration value's name, or the string itself.
inline std::string CaseLabel(const NamedCase& c) { return c.name; }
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
