// Number texts of the economy screens.
#include "ui/NumberText.h"

#include <cmath>

#include <fmt/format.h>

// + 0.0f turns a rounded -0 into 0.
std::string WholeNumberText(float value) { return fmt::format("{:.0f}", std::round(value) + 0.0f); }

std::string PlainNumberText(float value) { return fmt::format("{}", value + 0.0f); }
