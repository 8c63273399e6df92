// Appending events to the JSON lines file.
#include "engine/analytics/JsonLinesAnalytics.h"

#include <cerrno>
#include <cstring>

#include "engine/Log.h"
#include "engine/PlainFile.h"

void JsonLinesAnalytics::Open() {
  if (opened_) return;
  opened_ = true;
  // NOTE: opening a FIFO to append would wait for a reader for ever; a link could lead to
  // another of the data folder's files.
  if (std::string why = NotPlainFileReason(file_, LinkUse::Refuse); !why.empty()) {
    failed_ = true;
    Log::Error("{}: the analytics events file {}; this run's events are not stored there. Move it away, or "
               "give the game another data folder (--data-dir).",
               file_.string(), why);
    return;
  }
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
