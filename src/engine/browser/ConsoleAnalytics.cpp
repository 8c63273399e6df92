// ConsoleAnalytics: one console.info line an event, prefixed so that it can be filtered.
#include "engine/browser/ConsoleAnalytics.h"

#include <emscripten/emscripten.h>

namespace {
// clang-format off
EM_JS(void, ff_console_analytics, (const char* line), {
  console.info("analytics " + UTF8ToString(line));
});
// clang-format on
}  // namespace

void ConsoleAnalytics::Send(const AnalyticsEvent& event) { ff_console_analytics(event.ToJson().c_str()); }
