// Appending events to the JSON lines file.
#include "engine/analytics/JsonLinesAnalytics.h"

#include <cerrno>
#include <cstring>

#include "engine/Log.h"

void JsonLinesAnalytics::Open() {
  if (opened_) return;
  // Set before the attempt, so a failed open is not tried again by each later Send.
  opened_ = true;
  // Cleared so that Fail cannot report an older, unrelated error; if the stream sets none, the
  // reason reads as unknown.
  errno = 0;
  out_.open(file_, std::ios::out | std::ios::app | std::ios::binary);
  if (!out_.is_open()) Fail("cannot be opened for appending");
}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
  Open();
  if (!writing()) return;
  errno = 0;
  out_ << event.ToJson() << '\n';
  // Flushing before the check brings out write errors that buffering would hide until later.
  out_.flush();
  if (!out_) Fail("cannot be written");
}

void JsonLinesAnalytics::Fail(const char* what) {
  if (failed_) return;
  failed_ = true;
  const std::string reason = errno ? std::strerror(errno) : "unknown reason";
  Log::Error("{}: the analytics events file {} ({}); this run's events are not stored there. "
             "Check that the data folder (--data-dir) exists and is writable.",
             file_.string(), what, reason);
}
