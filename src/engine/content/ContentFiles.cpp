// Content paths and files (see ContentFiles.h).
#include "engine/content/ContentFiles.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "engine/PrintableText.h"
#include "engine/content/ContentError.h"

namespace fs = std::filesystem;

std::optional<std::string> NormalContentPath(const std::string& relativePath) {
  if (relativePath.empty()) return std::nullopt;
  fs::path p = fs::path(relativePath).lexically_normal();
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory() || !p.has_filename()) return std::nullopt;
  if (p.begin() != p.end() && (*p.begin() == ".." || *p.begin() == ".")) return std::nullopt;
  return p.generic_string();
}

namespace {
// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 3, column 5:
// syntax error while parsing ..."; keep what follows the position.
std::string ParseErrorText(const std::string& what) {
  size_t column = what.find(", column ");
  size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
  if (colon != std::string::npos) return what.substr(colon + 2);
  size_t bracket = what.find("] ");
  return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// Line and column (from 1) of byte `at`.
std::pair<size_t, size_t> Position(std::string_view text, size_t at) {
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < at && i < text.size(); ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return {line, at - lineStart + 1};
}

[[noreturn]] void FailAt(std::string_view text, size_t at, const std::string& path, const std::string& message) {
  auto [line, column] = Position(text, at);
  throw ContentError::AtPosition(path, line, column, message);
}

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// What the JSON reader would abort on, pass over in silence or the loader could not walk, found
// before parsing: NUL bytes (the reader stops at one and ignores the rest), a key given twice in
// one object (the reader keeps the last), nesting deeper than kMaxContentNesting and numbers
// beyond a double's range. Malformed text is left to the reader, which names the fault.
void CheckContentText(std::string_view text, const std::string& path) {
  struct Open {
    bool object;
    std::unordered_set<std::string_view> keys;  // as written: "\u0061" and "a" are not matched
  };
  std::vector<Open> open;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\0') FailAt(text, i, path, "a NUL byte; a content file is UTF-8 text");
    if (c == '"') {
      const size_t start = i;
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\0') FailAt(text, i, path, "a NUL byte; a content file is UTF-8 text");
        if (text[i] == '\\') ++i;
      }
      if (i >= text.size() || open.empty() || !open.back().object) continue;
      size_t next = text.find_first_not_of(" \t\r\n", i + 1);
      if (next == std::string_view::npos || text[next] != ':') continue;
      std::string_view key = text.substr(start + 1, i - start - 1);
      if (!open.back().keys.insert(key).second)
        FailAt(text, start, path, "the key \"" + PrintableExcerpt(key) + "\" is given twice in one object");
      continue;
    }
    if (c == '{' || c == '[') {
      if (open.size() >= static_cast<size_t>(kMaxContentNesting))
        FailAt(text, i, path, "objects and arrays nest deeper than " + std::to_string(kMaxContentNesting) + " levels");
      open.push_back({c == '{', {}});
    } else if (c == '}' || c == ']') {
      if (!open.empty()) open.pop_back();
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      size_t end = i;
      while (end < text.size() && IsNumberChar(text[end])) ++end;
      std::string_view number = text.substr(i, end - i);
      // Only an exponent or more than 308 digits can leave a double's range.
      if (number.find_first_of("eE") != std::string_view::npos || number.size() > 308) {
        const double value = std::strtod(std::string(number).c_str(), nullptr);
        if (std::isinf(value))
          FailAt(text, i, path, "the number " + PrintableExcerpt(number) + " is too large (numbers reach about 1.8e308)");
      }
      i = end - 1;
    }
  }
}
}  // namespace

nlohmann::json ParseContentJson(std::string_view text, const std::string& path) {
  CheckContentText(text, path);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte counts the bytes read, the offending one included.
    const size_t at = e.byte == 0 ? 0 : std::min<size_t>(e.byte - 1, text.size());
    std::string message = ParseErrorText(e.what());
    if (message.rfind("syntax error", 0) != 0) message = "syntax error: " + message;
    FailAt(text, at, path, message);
  } catch (const nlohmann::json::exception& e) {
    // NOTE: the checks above leave nothing else the reader throws for; this keeps a future one
    // a content error too.
    throw ContentError(path, "", std::string("cannot be read as JSON: ") + e.what());
  }
}

nlohmann::json ReadContentJson(const fs::path& root, const std::string& path) {
  if (root.empty()) throw ContentError(path, "", "no content folder is set (Content::SetRoot)");
  const fs::path file = root / path;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (fs::is_directory(status)) throw ContentError(path, "", "is a folder, where a file was expected");
  if (!fs::is_regular_file(status))
    throw ContentError(path, "", "file not found in the content folder " + root.string());
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(path, "", std::string("cannot open the file (") + std::strerror(errno) + ")");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ContentError(path, "", "cannot read the file");
  return ParseContentJson(text.str(), path);
}

void WriteContentText(const fs::path& root, const std::string& path, const std::string& text) {
  if (root.empty()) throw ContentError(path, "", "no content folder is set (Content::SetRoot)");
  fs::path file = root / path;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::path temp = file;
  temp += ".writing";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw ContentError(path, "", "cannot write " + temp.string());
  }
  fs::rename(temp, file, ec);
  if (ec) {
    std::string why = ec.message();
    fs::remove(temp, ec);
    throw ContentError(path, "", "cannot replace the file: " + why);
  }
}
