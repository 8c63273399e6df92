// TempFolder: a fresh folder of its own in the temporary directory, removed with everything in
// it when the TempFolder goes out of scope, whether the test passed or failed. The folder is named
// after the running test, made safe for a file name ("Suite/Case.Test/0" stays one folder).
#pragma once

#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

namespace test_support {

// Letters, digits, '-' and '_' as they are; anything else (a '/' above all) becomes '_'.
// Long names are cut, keeping the room a file name has.
inline std::string SafeFileName(std::string_view name, size_t maxLength = 120) {
  std::string out;
  for (char c : name.substr(0, maxLength)) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    out += plain ? c : '_';
  }
  return out.empty() ? std::string("_") : out;
}

// "Suite.Test" of the running test ("Prefix/Suite.Test/Param" for parameterised ones), or
// "no-test" outside one.
inline std::string CurrentTestName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info) return "no-test";
  return std::string(info->test_suite_name()) + "." + info->name();
}

}  // namespace test_support

class TempFolder {
 public:
  // NOTE: a fixture member is made after the test's name is known, so it may be one.
  TempFolder() : TempFolder(test_support::CurrentTestName()) {}
  explicit TempFolder(std::string_view label) {
    // mkdtemp makes the folder itself, with a unique name and for this user only.
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("frostfire-" + test_support::SafeFileName(label) + "-XXXXXX"))
            .string();
    if (!mkdtemp(pattern.data())) {
      ADD_FAILURE() << "could not make a temporary folder " << pattern;
      return;
    }
    root_ = pattern;
  }
  ~TempFolder() {
    if (root_.empty()) return;
    std::error_code ignored;  // a destructor must not throw; a leftover shows up in the temp directory
    std::filesystem::remove_all(root_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return root_ / relative; }

  // Writes a file below the folder, making the folders on its way.
  void Write(const std::filesystem::path& relative, std::string_view text) const {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }
  // The file's text, or "" when it cannot be read.
  std::string Read(const std::filesystem::path& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path root_;
};
