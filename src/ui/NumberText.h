// How the trade and upgrade screens write numbers: amounts without decimals, halves rounded away
// from zero ("F0": 1.5 reads 2), and effects in the shortest form that reads back the same
// float (2.5, 3, 0.45).
#pragma once

#include <string>

std::string WholeNumberText(float value);
std::string PlainNumberText(float value);
