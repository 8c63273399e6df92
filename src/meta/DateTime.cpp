/*
 * Does the calendar arithmetic of the daily schedule on local times, without looking up a time
 * zone. DateTimeText and ParseDateTimeText mirror each other to the second, so a round trip drops
 * the milliseconds. NextDailyBoundary gives the moment to wait for, and SpanText formats the time
 * left until then.
 */
#include "meta/DateTime.h"

#include <fmt/format.h>

#include "engine/FixedDigits.h"

using namespace std::chrono;

DateTime MinDateTime() { return DateTime{local_days{year{1} / January / 1}}; }

DateTime MakeDateTime(int y, unsigned m, unsigned d, int hour, int minute, int second) {
  return DateTime{local_days{year{y} / month{m} / day{d}}} + hours{hour} + minutes{minute} + seconds{second};
}

std::string DateTimeText(DateTime when) {
  // Moments before 1970 have negative counts; floor, unlike truncation, still gives their own day
  // and a time of day from 0 up.
  const local_days date = floor<days>(when);
  const year_month_day ymd{date};
  const hh_mm_ss<seconds> time{floor<seconds>(when - date)};
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), time.hours().count(),
                     time.minutes().count(), time.seconds().count());
}

std::optional<DateTime> ParseDateTimeText(std::string_view text) {
  // "YYYY-MM-DDTHH:MM:SS"
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  const int y = FixedDigits(text, 0, 4), mo = FixedDigits(text, 5, 2), d = FixedDigits(text, 8, 2);
  const int h = FixedDigits(text, 11, 2), mi = FixedDigits(text, 14, 2), s = FixedDigits(text, 17, 2);
  if (y < 1 || mo < 0 || d < 0 || h < 0 || mi < 0 || s < 0 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Catches what the range test above lets through: month 0, month 13, or a day such as 30
  // February.
  if (!ymd.ok()) return std::nullopt;
  return DateTime{local_days{ymd}} + hours{h} + minutes{mi} + seconds{s};
}

DateTime NextDailyBoundary(DateTime last) {
  const local_days date = floor<days>(last);
  DateTime boundary = DateTime{date} + hours{5};
  // The result is strictly after `last`: 04:59:59 gives 05:00 the same day, 05:00:00 gives 05:00
  // the next day.
  if (last - DateTime{date} >= hours{5}) boundary += days{1};
  return boundary;
}

std::string SpanText(milliseconds span) {
  // Components count toward zero, as a time span's do.
  const auto totalSeconds = duration_cast<seconds>(span).count();
  // 90309 seconds are 25 h 5 min 9 s and print as "1:5:9".
  const long long h = (totalSeconds / 3600) % 24;
  const long long m = (totalSeconds / 60) % 60;
  const long long s = totalSeconds % 60;
  return fmt::format("{}:{}:{}", h, m, s);
}
