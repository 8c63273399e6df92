// The device's wall clock: local time and UTC offset. Game code reads dates through this
// service, never from the OS, so that tests can set the time.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <string>

#include "engine/EngineSystem.h"

class DeviceClock : public EngineSystem {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  TimePoint Now() const { return now_ ? now_() : std::chrono::system_clock::now(); }
  void SetNow(std::function<TimePoint()> now) { now_ = std::move(now); }

  // The local time's offset from UTC at `when`.
  std::chrono::seconds UtcOffset(TimePoint when) const {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    return std::chrono::seconds(local.tm_gmtoff);
  }

  // "2026-12-23T07:30:05Z": the UTC time of `when`, to the second.
  static std::string Iso8601Utc(TimePoint when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
  }

 private:
  std::function<TimePoint()> now_;
};
