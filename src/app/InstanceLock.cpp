#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "app/Paths.h"

namespace {

// The one line saying that the lock file cannot be used, with `why`.
std::string CannotWrite(const std::filesystem::path& dataDir, const std::filesystem::path& file, const std::string& why) {
  return dataDir.string() + ": the data folder cannot be written (" + file.filename().string() + ": " + why + ")";
}

}  // namespace

std::optional<InstanceLock> InstanceLock::Take(const std::filesystem::path& dataDir, std::string* error) {
  const std::filesystem::path file = LockFile(dataDir);
  // O_NONBLOCK: a FIFO put there does not hold the start up; O_NOFOLLOW: a link is not followed.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    *error = errno == ELOOP ? CannotWrite(dataDir, file, "a symbolic link, where the game keeps a plain file; remove it")
                            : CannotWrite(dataDir, file, std::strerror(errno));
    return std::nullopt;
  }
  struct stat entry {};
  if (::fstat(fd, &entry) != 0 || !S_ISREG(entry.st_mode) || entry.st_nlink != 1) {
    const bool plain = S_ISREG(entry.st_mode);
    ::close(fd);
    *error = CannotWrite(dataDir, file,
                         plain ? "another name of a file kept elsewhere (a hard link), where the game keeps a plain "
                                 "file of its own; remove it"
                               : "not a plain file; remove it");
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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
  // Only for the message of a second instance; the lock itself is the flock. The file was
  // found to be a plain one of its own above, so replacing what it holds harms nothing else.
  std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    *error = CannotWrite(dataDir, file, std::strerror(errno));
    ::close(fd);
    return std::nullopt;
  }
  return InstanceLock(fd);
}

bool InstanceLock::HeldByAGame(const std::filesystem::path& dataDir) {
  int fd = ::open(LockFile(dataDir).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;  // no lock file: no game has run here, or none can
  struct stat entry {};
  bool held = ::fstat(fd, &entry) == 0 && S_ISREG(entry.st_mode) && ::flock(fd, LOCK_SH | LOCK_NB) != 0 &&
              errno == EWOULDBLOCK;
  ::close(fd);  // also lets a shared lock go
  return held;
}

// A moved-from lock holds -1 and closes nothing.
InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}
