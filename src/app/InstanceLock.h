// InstanceLock: one running game per data folder, so that a second one cannot write its own
// progress over the first one's. The lock is an flock on the folder's "frostfire.lock", held
// for the whole run; the system lets it go when the process ends, however it ends, so a crash
// leaves no stale lock behind. --dump-save does not take it. The lock file is opened without
// following a link and is only ever a plain file of its own: anything else there (a link to the
// store, say) is refused untouched, since the lock's process number is written into it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class InstanceLock {
 public:
  // The lock of `dataDir`, or empty with the reason in *error: the folder is in use by another
  // running game, or the lock file cannot be written.
  static std::optional<InstanceLock> Take(const std::filesystem::path& dataDir, std::string* error);
  // Whether a running game holds the lock of `dataDir`; creates and changes nothing.
  static bool HeldByAGame(const std::filesystem::path& dataDir);

  InstanceLock(InstanceLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  InstanceLock& operator=(InstanceLock&&) = delete;
  InstanceLock(const InstanceLock&) = delete;
  ~InstanceLock();

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_;
};
