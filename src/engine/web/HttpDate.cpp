#include "engine/web/HttpDate.h"

#include <array>

#include "engine/FixedDigits.h"

namespace {

constexpr std::array<std::string_view, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view text) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == text) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::optional<std::chrono::sys_seconds> ParseHttpDate(std::string_view text) {
  using namespace std::chrono;
  // Surrounding blanks are not part of the value.
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  // "Sun, 06 Nov 1994 08:49:37 GMT": 29 characters at fixed places.
  if (text.size() != 29) return std::nullopt;
  if (text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' || text[19] != ':' ||
      text[22] != ':' || text.substr(25) != " GMT")
    return std::nullopt;
  const int weekday = IndexOf(kDays, text.substr(0, 3));
  const int day = FixedDigits(text, 5, 2);
  const int month = IndexOf(kMonths, text.substr(8, 3));
  const int yearValue = FixedDigits(text, 12, 4);
  const int hour = FixedDigits(text, 17, 2);
  const int minute = FixedDigits(text, 20, 2);
  const int second = FixedDigits(text, 23, 2);
  if (weekday < 0 || day < 0 || month < 0 || yearValue < 0 || hour < 0 || minute < 0 || second < 0)
    return std::nullopt;
  const year_month_day date{year{yearValue}, std::chrono::month{static_cast<unsigned>(month + 1)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  // A leap second (60) is read as the last second of its minute.
  if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  // NOTE: the day name is checked for its form only: the date decides.
  const sys_days days{date};
  return days + hours{hour} + minutes{minute} + seconds{second > 59 ? 59 : second};
}
