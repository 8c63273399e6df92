/*
 * Turns the codes of a failed SQLite call into one line for the player, trying disk conditions
 * first, then extended read-only codes, then primary codes. What none of them matches keeps
 * SQLite's own text.
 */
#include "engine/prefs/SqliteFailure.h"

#include <cerrno>
#include <cstring>

#include <sqlite3.h>

std::string SqliteFailureWords(int extendedCode, int systemErrno, const std::string& said) {
  // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE, 778, gives 10,
  // SQLITE_IOERR.
  const int primary = extendedCode & 0xFF;
  // NOTE: the system's error number is the last one of the connection, so it is read only for
  // failures that come from the system.
  const bool fromSystem = primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN;
  if (primary == SQLITE_FULL || (fromSystem && (systemErrno == ENOSPC || systemErrno == EDQUOT)))
    return "the disk is full; free some space on it";
  if (fromSystem && systemErrno == EROFS) return "the disk is read-only; the game needs it writable to save";
  // Must come before the switch on the primary code, where these would all be plain
  // SQLITE_READONLY and lose their advice about the journal.
  switch (extendedCode) {
    case SQLITE_READONLY_ROLLBACK:
      return "an interrupted write left a journal that must be undone, and the store is write-protected: give it "
             "write permission";
    case SQLITE_READONLY_RECOVERY:
    case SQLITE_READONLY_CANTINIT:
    case SQLITE_READONLY_CANTLOCK:
      return "the store's journal files are write-protected: give them write permission";
    default: break;
  }
  switch (primary) {
    case SQLITE_READONLY: return said + "; the store is write-protected: give it write permission";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return said + "; another program is using the store: close it";
    case SQLITE_CORRUPT: return "the store is damaged";
    case SQLITE_NOTADB: return said + "; this is not a store the game wrote";
    case SQLITE_NOMEM: return "out of memory";
    default: break;
  }
  // SQLITE_FULL has already returned, so this names the system's reason for SQLITE_IOERR and
  // SQLITE_CANTOPEN.
  if (fromSystem && systemErrno != 0) return said + " (" + std::strerror(systemErrno) + ")";
  return said;
}
