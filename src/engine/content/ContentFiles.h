// Content paths and files: a relative path that stays inside the content folder, and JSON files
// read and written with errors that name the file (a syntax error with its line and column).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// "levels/./Level_1.json" -> "levels/Level_1.json"; nothing for an absolute path, a path that
// climbs out of the folder ("..") or one that names no file.
std::optional<std::string> NormalContentPath(const std::string& relativePath);

// The parsed file `path` (already normal) under `root`.
nlohmann::json ReadContentJson(const std::filesystem::path& root, const std::string& path);

// Replaces the file at once (written beside it, then renamed), creating its folder if needed.
void WriteContentText(const std::filesystem::path& root, const std::string& path, const std::string& text);
