// LogExtensions: the framework's own debug log hook (state changes and the like). The shipped
// game discards these lines; `enabled` turns them into engine information lines, for tests and
// for a developer chasing the start-up order.
#pragma once

#include <string_view>

namespace Tarvel {

struct LogExtensions {
  // Writes `message` as an engine information line when enabled; otherwise drops it.
  static void Log(std::string_view message);

  // NOTE: a process-wide switch, off in the shipped configuration. Tests that turn it on turn
  // it off again (LogExtensions::Enable guard below).
  static inline bool enabled = false;

  // Turns the hook on for the lifetime of the guard.
  class Enable {
   public:
    Enable() : previous_(enabled) { enabled = true; }
    ~Enable() { enabled = previous_; }
    Enable(const Enable&) = delete;
    Enable& operator=(const Enable&) = delete;

   private:
    bool previous_;
  };
};

}  // namespace Tarvel
