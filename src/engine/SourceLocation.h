// SourceLocation: the place of a call (file and line), taken as a defaulted argument:
//   void Check(SourceLocation where = SourceLocation::current());
#pragma once

#if __has_include(<source_location>)
#include <source_location>
using SourceLocation = std::source_location;
#else
// NOTE: the browser build's standard library has no <source_location> yet; the compiler's
// builtins give the same two facts.
struct SourceLocation {
  static constexpr SourceLocation current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    return SourceLocation{file, line};
  }
  constexpr const char* file_name() const { return file_; }
  constexpr unsigned line() const { return line_; }

  const char* file_ = "";
  unsigned line_ = 0;
};
#endif
