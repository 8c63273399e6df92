/*
 * Classifies a path by its metadata: lstat looks at the entry itself, and only when that is a link
 * the caller accepts does stat look at what it leads to. An empty reason means the path is
 * acceptable, which includes a missing file.
 */
#include "engine/PlainFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a plain file";
}

}  // namespace

bool AnythingAt(const std::filesystem::path& file) {
  struct stat entry {};
  // Only ENOENT counts as nothing there; another failure, such as a folder that may not be
  // searched, answers true.
  return ::lstat(file.c_str(), &entry) == 0 || errno != ENOENT;
}

std::string NotPlainFileReason(const std::filesystem::path& file, LinkUse links) {
  struct stat entry {};
  if (::lstat(file.c_str(), &entry) != 0)
    return errno == ENOENT ? "" : std::string("cannot be looked at (") + std::strerror(errno) + ")";
  if (S_ISLNK(entry.st_mode)) {
    if (links == LinkUse::Refuse) return "is a symbolic link; the game keeps only a plain file there";
    struct stat target {};
    // The link itself exists, so ENOENT here means its target is missing, which is a reason and
    // not the empty answer given above.
    if (::stat(file.c_str(), &target) != 0) {
      if (errno == ELOOP) return "is a symbolic link that leads round in a loop, to no file";
      if (errno == ENOENT) return "is a symbolic link to a file that does not exist";
      return std::string("is a symbolic link that cannot be followed (") + std::strerror(errno) + ")";
    }
    if (!S_ISREG(target.st_mode)) return std::string("is a symbolic link to ") + KindOf(target.st_mode) + ", not a plain file";
    return "";
  }
  if (!S_ISREG(entry.st_mode)) return std::string("is ") + KindOf(entry.st_mode) + ", not a plain file";
  return "";
}
