// HttpDate: the HTTP standard's fixed date format ("Sun, 06 Nov 1994 08:49:37 GMT", always
// GMT) read as a UTC instant. Outside text: anything else, an impossible day or time included,
// gives no value.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

std::optional<std::chrono::sys_seconds> ParseHttpDate(std::string_view text);
