// SqliteFailure: what an SQLite failure means for a player, in one line. SQLite's own text says
// "disk I/O error" for a full disk and "attempt to write a readonly database" for a
// write-protected file; these words say what is wrong and what to do about it.
#pragma once

#include <string>

// `extendedCode` from sqlite3_extended_errcode, `systemErrno` from sqlite3_system_errno,
// `said` from sqlite3_errmsg.
std::string SqliteFailureWords(int extendedCode, int systemErrno, const std::string& said);
