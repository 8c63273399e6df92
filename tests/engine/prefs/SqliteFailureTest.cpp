// SqliteFailureWords: SQLite's failures as words a player can act on, one line each, for the
// cases that cannot be brought about on this machine's disk (a full disk, a read-only disk).
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include <sqlite3.h>

#include "engine/prefs/SqliteFailure.h"

namespace {

// Runs a table of failures through SqliteFailureWords, each row giving a SQLite result code, a
// system errno and SQLite's own message. Every answer must contain the row's expected phrase and
// stay on one line. The rows also pin down which input decides: errno tells one I/O error from
// another, while other failures go by their code.
TEST(SqliteFailureWords, SayWhatIsWrongAndWhatToDo) {
  struct Case {
    const char* what;
    int code;
    int systemErrno;
    const char* said;
    std::string expected;
  };
  // The busy row carries ENOSPC, so a leftover errno must not turn a lock into a full disk.
  // SQLITE_FULL is the reverse: a full disk known from the code alone, with errno 0.
  const Case cases[] = {
      {"a full disk on a write", SQLITE_IOERR_WRITE, ENOSPC, "disk I/O error", "the disk is full; free some space on it"},
      {"a full disk growing the log's index", SQLITE_IOERR_SHMSIZE, ENOSPC, "disk I/O error",
       "the disk is full; free some space on it"},
      {"a full disk SQLite noticed itself", SQLITE_FULL, 0, "database or disk is full",
       "the disk is full; free some space on it"},
      {"a quota used up", SQLITE_IOERR_WRITE, EDQUOT, "disk I/O error", "the disk is full; free some space on it"},
      {"a read-only disk", SQLITE_IOERR_WRITE, EROFS, "disk I/O error", "the disk is read-only"},
      {"a write-protected store", SQLITE_READONLY, 0, "attempt to write a readonly database",
       "attempt to write a readonly database; the store is write-protected: give it write permission"},
      {"an interrupted write it cannot undo", SQLITE_READONLY_ROLLBACK, 0, "attempt to write a readonly database",
       "an interrupted write left a journal that must be undone, and the store is write-protected"},
      {"another program's lock", SQLITE_BUSY, ENOSPC, "database is locked",
       "database is locked; another program is using the store: close it"},
      {"a damaged store", SQLITE_CORRUPT, 0, "database disk image is malformed", "the store is damaged"},
      {"another I/O failure", SQLITE_IOERR_READ, EIO, "disk I/O error", "disk I/O error (Input/output error)"},
  };
  for (const Case& c : cases) {
    const std::string words = SqliteFailureWords(c.code, c.systemErrno, c.said);
    // A substring match: the answer may say more than the phrase.
    EXPECT_NE(words.find(c.expected), std::string::npos) << c.what << ": " << words;
    EXPECT_EQ(words.find('\n'), std::string::npos) << c.what;
  }
}

}  // namespace
