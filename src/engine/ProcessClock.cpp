// ProcessClock: the process's start time from /proc/self/stat where there is one.
#include "engine/ProcessClock.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Taken while the statics are set up: the fallback origin, close to the start of main().
const Clock::time_point kStaticsTime = Clock::now();

#if defined(__linux__)
// Seconds since boot at which the kernel started this process (field 22 of /proc/self/stat, in
// clock ticks); empty when it cannot be read.
std::optional<double> KernelStartSinceBoot() {
  std::ifstream in("/proc/self/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  // The command name (field 2) is in parentheses and may hold spaces: count from its end.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int n = 3; n <= 22; ++n)
    if (!(fields >> field)) return std::nullopt;
  const long ticks = sysconf(_SC_CLK_TCK);
  if (ticks <= 0) return std::nullopt;
  try {
    return static_cast<double>(std::stoull(field)) / static_cast<double>(ticks);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
#endif

}  // namespace

double SecondsSinceProcessStart() {
#if defined(__linux__)
  timespec boot{};
  if (std::optional<double> start = KernelStartSinceBoot(); start && clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
    const double now = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9;
    return std::max(0.0, now - *start);
  }
#endif
  return std::chrono::duration<double>(Clock::now() - kStaticsTime).count();
}
