/*
 * Routes each log line either to the captures that exist or, when there are none, to one shared
 * spdlog logger. Captures form a linked list through previous_, headed by activeCapture, and Write
 * walks the whole list, so nested captures all record the line. The logger is built on first use
 * with a console sink only, and Configure swaps in another that may also write to a file.
 */
#include "engine/Log.h"

#include <memory>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace {
LogCapture* activeCapture = nullptr;

// Returns a reference to the static pointer itself, which lets Configure replace the logger for
// later writes.
std::shared_ptr<spdlog::logger>& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = std::make_shared<spdlog::logger>("frostfire",
                                              std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    l->set_pattern("[%l] %v");
    l->set_level(spdlog::level::info);
    return l;
  }();
  return logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  for (LogCapture* c = activeCapture; c; c = c->previous_) c->lines_.push_back({level, std::string(message)});
  if (activeCapture) return;  // captured lines stay out of the console
  // The message goes in as an argument, so braces inside it are printed and not parsed as a
  // format.
  Logger()->log(ToSpd(level), "{}", message);
}

void Log::Configure(LogLevel consoleLevel, const std::string& filePath) {
  auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  console->set_level(ToSpd(consoleLevel));
  std::vector<spdlog::sink_ptr> sinks{console};
  if (!filePath.empty()) {
    // The true empties a file left by an earlier run.
    auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(filePath, true);
    file->set_level(spdlog::level::info);
    file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    sinks.push_back(file);
  }
  auto logger = std::make_shared<spdlog::logger>("frostfire", sinks.begin(), sinks.end());
  logger->set_pattern("[%l] %v");
  logger->set_level(spdlog::level::info);
  // A warning or an error is on disk once logged, so a killed run leaves what led up to it.
  logger->flush_on(spdlog::level::warn);
  // The logger's set_pattern overwrites the pattern of every sink, so the file, last in the list,
  // gets its timestamps again here.
  if (!filePath.empty()) sinks.back()->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
  Logger() = logger;
}

// Captures must end in reverse order of creation, since each destructor puts back the head it
// found.
LogCapture::LogCapture() : previous_(activeCapture) { activeCapture = this; }
LogCapture::~LogCapture() { activeCapture = previous_; }

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
  for (const Line& l : lines_)
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(std::string_view text) const {
  for (const Line& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}
