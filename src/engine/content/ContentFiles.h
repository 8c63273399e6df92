// Content paths and files: a relative path that stays inside the content folder, and JSON files
// read and written with errors that name the file (a syntax error with its line and column).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// How deeply objects and arrays may nest in a content file. The shipped files nest under 20;
// the loader walks the objects recursively, so a file thousands deep would overflow the stack.
inline constexpr int kMaxContentNesting = 128;

// "levels/./Level_1.json" -> "levels/Level_1.json"; nothing for an absolute path, a path that
// climbs out of the folder ("..") or one that names no file.
std::optional<std::string> NormalContentPath(const std::string& relativePath);

// The JSON of content text, as the file `path` (for messages); any bytes give a document or a
// ContentError naming `path`, the line and column and what was expected: a syntax error, a NUL
// byte, a number beyond a double's range or nesting deeper than kMaxContentNesting.
nlohmann::json ParseContentJson(std::string_view text, const std::string& path);

// The parsed file `path` (already normal) under `root`.
nlohmann::json ReadContentJson(const std::filesystem::path& root, const std::string& path);

// Replaces the file at once (written beside it, then renamed), creating its folder if needed.
void WriteContentText(const std::filesystem::path& root, const std::string& path, const std::string& text);
