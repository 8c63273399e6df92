// The number forms of the achievement formulas: the general number format (at most 7
// significant digits, no trailing zeros, scientific from 10^7 up and below 10^-4) and the
// digit-rounding of targets and rewards, which keeps about `digits` leading digits.
#pragma once

#include <cstdint>
#include <string>

// 75.25 -> "75.25", 1500 -> "1500", 12345678 -> "1.234568E+07".
std::string GeneralNumberText(float x);

// e = max(0, min(digits, length of GeneralNumberText(x) - digits)); x / 10^e rounded to the
// nearest whole number, halves to even, times 10^e. With 3: 1234 -> 1230, 75.25 -> 100,
// 3375 -> 3380.
float DigitRounding(float x, int32_t digits);
