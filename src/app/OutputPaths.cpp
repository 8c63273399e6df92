// Telling an output path from the data folder's own files.
#include "app/OutputPaths.h"

#include <array>

#include "app/Paths.h"
#include "app/SettingsFile.h"

namespace {

// Where a path leads, links and "..", followed as far as the path exists.
std::filesystem::path Resolved(const std::filesystem::path& path) {
  // Both calls report through `ec` instead of throwing. The tail of the path may be missing, so an
  // output not yet written still resolves.
  std::error_code ec;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  // Without a resolved path, the comparison falls back to the text with "." and ".." folded, links
  // unfollowed.
  return ec ? path.lexically_normal() : resolved;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  // An error, such as a missing file, also gives false here, so the resolved paths decide.
  if (std::filesystem::equivalent(a, b, ec)) return true;  // also a hard link
  return Resolved(a) == Resolved(b);
}

}  // namespace

std::string DataFolderFileReason(const std::filesystem::path& output, const std::filesystem::path& dataDir) {
  const std::filesystem::path store = PreferenceStoreFile(dataDir);
  // The suffixes go on the whole name, as SQLite does it: prefs.sqlite3 gives prefs.sqlite3-wal.
  // These files come and go, and a name is refused even while its file is absent.
  const std::array<std::filesystem::path, 8> own = {store,
                                                    store.string() + "-wal",
                                                    store.string() + "-shm",
                                                    store.string() + "-journal",
                                                    LockFile(dataDir),
                                                    LogFile(dataDir),
                                                    SettingsFile(dataDir),
                                                    AnalyticsEventsFile(dataDir)};
  for (const std::filesystem::path& file : own)
    if (SameFile(output, file))
      return output.string() + " is the data folder's own " + file.filename().string() +
             "; writing it would destroy it: give another file";
  return "";
}
