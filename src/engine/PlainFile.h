// PlainFile: whether a path where the game keeps a file of its own (the store, the log, the
// settings, a replay) holds an ordinary file, found from the file's metadata alone. Opening a
// FIFO or a device to find out would block or never end, so nothing here opens what it looks at.
#pragma once

#include <filesystem>
#include <string>

enum class LinkUse {
  Follow,  // a link to a plain file is that file (files the game reads, or SQLite resolves)
  Refuse,  // a link is refused (files the game truncates: a link could lead to another of its files)
};

// Empty when `file` is a plain file, or when nothing at all is there; otherwise what is there
// instead, as words that finish "<file> ...": "is a FIFO (named pipe), not a plain file".
std::string NotPlainFileReason(const std::filesystem::path& file, LinkUse links);

// Whether anything is at `file`, a dangling link included.
bool AnythingAt(const std::filesystem::path& file);
