// ContentError: a content file that cannot be used. The message is one line that names the file
// (relative to the content root), the JSON pointer of the value and what was expected, so that
// the program can print it and stop (exit code 2) and a test can check it. What it quotes from
// the file (keys, the reader's view of a broken spot) is escaped to keep it one printable line.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/PrintableText.h"

class ContentError : public std::runtime_error {
 public:
  // "file: /json/pointer: message"; an empty file or pointer is left out.
  ContentError(const std::string& file, const std::string& jsonPath, const std::string& message)
      : std::runtime_error(PrintableText(Format(file, jsonPath, message))), file_(file), jsonPath_(jsonPath) {}

  // A syntax error: "file:line:column: message".
  static ContentError AtPosition(const std::string& file, size_t line, size_t column,
                                 const std::string& message) {
    return ContentError(file, file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message);
  }

  const std::string& file() const { return file_; }
  const std::string& jsonPath() const { return jsonPath_; }

 private:
  ContentError(const std::string& file, const std::string& formatted)
      : std::runtime_error(PrintableText(formatted)), file_(file) {}

  static std::string Format(const std::string& file, const std::string& jsonPath, const std::string& message) {
    std::string out = file;
    if (!jsonPath.empty()) out += (out.empty() ? "" : ": ") + jsonPath;
    if (!message.empty()) out += (out.empty() ? "" : ": ") + message;
    return out;
  }

  std::string file_;
  std::string jsonPath_;
};
