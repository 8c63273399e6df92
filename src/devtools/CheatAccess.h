// CheatAccess: the access code of the cheats panel, `engine.System<CheatAccess>()`. The program
// sets it from --cheat-code or its settings file; the opener reads it when it starts.
// NOTE: the code guards the developer panel: never log it, print it or write it out.
#pragma once

#include <string>
#include <string_view>

#include "engine/Engine.h"

class CheatAccess : public EngineSystem {
 public:
  static constexpr const char* kDefaultCode = "2916";
  static constexpr size_t kCodeLength = 4;  // what the opener compares: exactly four digits
  std::string code = kDefaultCode;

  // Why `candidate` cannot be the code (it is not repeated), or empty when it can.
  static std::string CodeProblem(std::string_view candidate);
};
