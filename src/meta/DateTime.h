// DateTime: a local wall-clock moment, as the daily schedule counts it (the network time in the
// device's zone), to the millisecond. Stored as culture-independent text, ISO 8601 to the second
// ("2026-01-12T05:00:00"), so that a change of the device's language cannot make a stored date
// unreadable.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

using DateTime = std::chrono::local_time<std::chrono::milliseconds>;

// How far after the network time a stored moment may lie: local times move by up to 26 hours
// when the device changes time zone; anything later was never reached.
constexpr std::chrono::hours kStoredDateSlack{48};

// The earliest date-time (the first day of year 1): "never".
DateTime MinDateTime();
DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);

std::string DateTimeText(DateTime when);
// The text of DateTimeText back; no value for anything else (outside data: any bytes).
std::optional<DateTime> ParseDateTimeText(std::string_view text);

// The daily boundary after `last`: its calendar date at 05:00:00, one day later when `last` is
// at 05:00 or after.
DateTime NextDailyBoundary(DateTime last);

// A span as its hours (whole days left out), minutes and seconds, plain integers joined by ":"
// ("7:5:9"); each part of a negative span is negative or zero, counted toward zero.
std::string SpanText(std::chrono::milliseconds span);
