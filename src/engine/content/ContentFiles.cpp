// Content paths and files (see ContentFiles.h).
#include "engine/content/ContentFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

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
}  // namespace

nlohmann::json ReadContentJson(const fs::path& root, const std::string& path) {
  if (root.empty()) throw ContentError(path, "", "no content folder is set (Content::SetRoot)");
  fs::path file = root / path;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec))
    throw ContentError(path, "", "file not found in the content folder " + root.string());
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) throw ContentError(path, "", "cannot read the file");
  const std::string s = text.str();
  try {
    return nlohmann::json::parse(s);
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte counts the bytes read, the offending one included.
    size_t at = e.byte == 0 ? 0 : std::min<size_t>(e.byte - 1, s.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < at; ++i)
      if (s[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    std::string text = ParseErrorText(e.what());
    if (text.rfind("syntax error", 0) != 0) text = "syntax error: " + text;
    throw ContentError::AtPosition(path, line, at - lineStart + 1, text);
  }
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
