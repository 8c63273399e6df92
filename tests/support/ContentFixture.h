// Fixtures for tests that read content: ContentFolderTest gives each test a content folder of its
// own to write small files into, ShippedContentTest reads the content the game ships; in both an
// engine's scene loader and templates read that folder.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "engine/content/Content.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

class ContentFolderTest : public ::testing::Test {
 protected:
  Content& content() { return engine.System<Content>(); }
  const std::filesystem::path& root() const { return folder.root(); }
  void Write(const std::string& path, const std::string& text) const { folder.Write(path, text); }
  std::string Read(const std::string& path) const { return folder.Read(path); }

  TempFolder folder;  // declared first: the engine is gone before its folder is
  TestEngine engine{folder.root()};
};

class ShippedContentTest : public ::testing::Test {
 protected:
  ShippedContentTest() { RegisterGameTypes(); }  // the content names the game's classes

  // The content paths ("config/House.json") of the .json files of one shipped folder whose
  // names start with `prefix`, sorted.
  static std::vector<std::string> ShippedFiles(const std::string& folder, const std::string& prefix = "") {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(kRoot) / folder)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() == ".json" && name.starts_with(prefix)) files.push_back(folder + "/" + name);
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  static constexpr const char* kRoot = FROSTFIRE_SOURCE_CONTENT_DIR;
  TestEngine engine{kRoot};
  Content& content = engine.System<Content>();
};
