// One analytics event as the engine's analytics service delivers it: a name, the string pairs
// of its event data object (in the order they were added), the level of a level-progression
// event, and the device time it was sent at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DeviceClock.h"

// The SDK's event data object: string keys to string values, in the order added. A key added
// twice keeps its first place and its last value.
using AnalyticsData = std::vector<std::pair<std::string, std::string>>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsData data;            // empty: the event was sent with its name alone
  std::optional<int32_t> level;  // set on level-progression events
  DeviceClock::TimePoint time{};

  // {"event": name, "level": n (progression only), "data": {key: value, ...} (when any),
  //  "time": "2026-12-23T07:30:05Z"} on one line, without a line break. Text that is not valid
  // UTF-8 is written with U+FFFD in place of the bad bytes.
  std::string ToJson() const;
};
