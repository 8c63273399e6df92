/*
 * Tests length and digits together; all_of accepts an empty text, so the length test is what
 * rejects that.
 */
#include "devtools/CheatAccess.h"

#include <algorithm>

std::string CheatAccess::CodeProblem(std::string_view candidate) {
  const bool digits = std::all_of(candidate.begin(), candidate.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (candidate.size() != kCodeLength || !digits)
    return "expected exactly 4 digits (the number keyboard types digits only)";
  return {};
}
