/*
 * Takes an exclusive flock on the data folder's lock file and keeps the descriptor open for the
 * object's life; closing it in the destructor releases the lock. The file's text is just the
 * holder's process number, which a refused instance reads for its message.
 */
#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "app/Paths.h"

std::optional<InstanceLock> InstanceLock::Take(const std::filesystem::path& dataDir, std::string* error) {
  const std::filesystem::path file = LockFile(dataDir);
  // No O_TRUNC here: the file may hold the running game's number, read below. O_CLOEXEC keeps a
  // program started by the game from inheriting the lock.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = dataDir.string() + ": the data folder cannot be written (" + file.filename().string() + ": " +
             std::strerror(errno) + ")";
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, because pread and close may overwrite errno.
    const int why = errno;
    char pid[32] = {};
    ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
    ::close(fd);
    std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : std::string();
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    if (why == EWOULDBLOCK)
      *error = dataDir.string() + ": the data folder is in use by another running frostfire" +
               (holder.empty() ? std::string() : " (process " + holder + ")") +
               "; close it first, or give this one another --data-dir";
    else *error = dataDir.string() + ": cannot lock the data folder (" + std::strerror(why) + ")";
    return std::nullopt;
  }
  // Only for the message of a second instance; the lock itself is the flock.
  std::string pid = std::to_string(::getpid()) + "\n";
  // Emptied before writing, or "77" and its newline over "12345" would leave old digits behind.
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    *error = dataDir.string() + ": the data folder cannot be written (" + file.filename().string() + ": " +
             std::strerror(errno) + ")";
    ::close(fd);
    return std::nullopt;
  }
  return InstanceLock(fd);
}

// A moved-from lock holds -1 and closes nothing.
InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}
