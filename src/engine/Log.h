// Engine logging: information, warning and error lines, formatted with fmt.
// Lines go to the console (standard error) and, when the app opens it, to frostfire.log.
// Tests read what was logged through LogCapture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Write(LogLevel level, std::string_view message);

template <class... A>
void Info(fmt::format_string<A...> format, A&&... args) {
  Write(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Warning(fmt::format_string<A...> format, A&&... args) {
  Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Error(fmt::format_string<A...> format, A&&... args) {
  Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
}

// Where lines go besides captures: the console at or above `consoleLevel`, and a file if set.
// Warnings and errors reach the file at once; information lines may wait in its buffer.
void Configure(LogLevel consoleLevel, const std::string& filePath = "");
}  // namespace Log

// Records every line logged while it exists (the newest capture also keeps the console quiet).
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(std::string_view text, LogLevel level) const;
  bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<Line> lines_;
  LogCapture* previous_;
};
