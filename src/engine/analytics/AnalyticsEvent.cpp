// The JSON form of an event, shared by the JSON lines file and the HTTP collector.
#include "engine/analytics/AnalyticsEvent.h"

#include <nlohmann/json.hpp>

std::string AnalyticsEvent::ToJson() const {
  nlohmann::ordered_json line;
  line["event"] = name;
  if (level) line["level"] = *level;
  if (!data.empty()) {
    nlohmann::ordered_json pairs = nlohmann::ordered_json::object();
    for (const auto& [key, value] : data) pairs[key] = value;
    line["data"] = std::move(pairs);
  }
  line["time"] = DeviceClock::Iso8601Utc(time);
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
