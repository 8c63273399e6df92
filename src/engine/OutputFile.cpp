// Writing an output file through the system calls, so that no error is left in a buffer.
#include "engine/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

bool Failed(const std::filesystem::path& file, std::string* error) {
  if (error) *error = file.string() + ": cannot write it (" + std::strerror(errno) + ")";
  return false;
}

}  // namespace

bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failed(file, error);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // A signal interrupted the call before any byte was written, so the same bytes are tried
    // again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // close may change errno, so the cause is kept first; a write of zero bytes sets none and is
      // reported as EIO.
      const int cause = errno;
      ::close(fd);
      errno = written == 0 ? EIO : cause;
      return Failed(file, error);
    }
    // A write may be partial: if 4096 of 10000 bytes went out, the loop continues with the
    // remaining 5904.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  if (::close(fd) != 0) return Failed(file, error);
  return true;
}
