// How values print in failures: glm vectors, quaternions and matrices as exact numbers, and
// enumerations with ENUM_NAMES as their names, instead of gtest's raw bytes.
// NOTE: the build includes this into every test file (CMakeLists.txt): gtest picks one printer
// per type for the whole program, so every file must see the same ones.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <type_traits>

#include <glm/detail/qualifier.hpp>

#include "engine/EnumNames.h"

namespace test_support {
// The shortest digits that read back as the same number: 0.1 prints as 0.1, and two values that
// differ in the last bit never print alike.
template <class T>
std::string ExactNumber(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    char text[32];
    for (int digits = 6; digits < 17; ++digits) {
      std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
      if (static_cast<T>(std::strtod(text, nullptr)) == value) break;
    }
    return text;
  } else {
    return std::to_string(value);
  }
}
}  // namespace test_support

namespace glm {
template <length_t N, class T, qualifier Q>
void PrintTo(const vec<N, T, Q>& v, std::ostream* os) {
  *os << "(";
  for (length_t i = 0; i < N; ++i) *os << (i ? ", " : "") << test_support::ExactNumber(v[i]);
  *os << ")";
}
template <class T, qualifier Q>
void PrintTo(const qua<T, Q>& q, std::ostream* os) {
  *os << "quat(w " << test_support::ExactNumber(q.w) << ", x " << test_support::ExactNumber(q.x) << ", y "
      << test_support::ExactNumber(q.y) << ", z " << test_support::ExactNumber(q.z) << ")";
}
template <length_t C, length_t R, class T, qualifier Q>
void PrintTo(const mat<C, R, T, Q>& m, std::ostream* os) {
  *os << "mat(";
  for (length_t c = 0; c < C; ++c) {
    *os << (c ? ", " : "");
    PrintTo(m[c], os);
  }
  *os << ")";
}
}  // namespace glm

// Declared beside the enumerations, where gtest's look-up finds them: the global namespace and
// Tarvel's. Constrained, so gtest's own catch-all printer gives way to it.
template <NamedEnum E>
void PrintTo(const E& value, std::ostream* os) {
  *os << EnumName(value);
}
namespace Tarvel {
using ::PrintTo;
}  // namespace Tarvel
