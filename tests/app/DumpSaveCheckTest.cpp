// --dump-save lists what the record check would replace when the game loads the record (a
// level past its table, a list past its bound), as the game itself would replace it, and still
// changes nothing in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "engine/serial/Base64.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Builds a store holding a single row: the record as CBOR, then as Base64 text under saveKey.
// Base64 has no quote character, so the text can stand inside the SQL literal as it is. The file
// must not hold a prefs table yet, or CREATE TABLE fails.
void StoreRecord(const fs::path& store, const nlohmann::json& record) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  const std::string text = EncodeBase64(nlohmann::json::to_cbor(record));
  const std::string sql = "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);"
                          "INSERT INTO prefs VALUES ('saveKey', 'string', '" + text + "')";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// Maps each file name to its bytes, so comparing two such maps shows a changed, added or removed
// file.
std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

TEST(DumpSaveCheck, TheDumpListsTheValuesTheGameWouldReplace) {
  TempFolder folder;
  const fs::path data = folder / "data";
  fs::create_directories(data);
  // The list gets 10005 units, five more than the 10000 the game keeps, and the level is far past
  // the 3 it falls back to.
  nlohmann::json record = {{"FirstLaunch", true}, {"capacityLevel", 1000000}, {"storage", nlohmann::json::array()}};
  for (int i = 0; i < 10005; ++i) record["storage"].push_back("wood");
  StoreRecord(data / "prefs.sqlite3", record);
  // Taken once the store is closed and before the first dump, so a later difference comes from the
  // dump.
  const auto before = Files(data);

  ProgramRun dump = RunProgram("--dump-save --data-dir " + data.string());
  EXPECT_EQ(dump.exitCode, 0) << dump.output;
  const size_t heading = dump.output.find("Values the game cannot use (it replaces them when it loads the record):\n");
  // A failure prints the last 2000 characters at most; the size check keeps the unsigned
  // subtraction from wrapping on shorter output.
  ASSERT_NE(heading, std::string::npos) << dump.output.substr(dump.output.size() > 2000 ? dump.output.size() - 2000 : 0);
  // Matches before the heading do not count.
  const std::string listed = dump.output.substr(heading);
  EXPECT_NE(listed.find("  /capacityLevel is 1000000, which the game cannot use; it uses 3 instead\n"), std::string::npos)
      << listed;
  EXPECT_NE(listed.find("  /storage is a list of 10005 units, which the game cannot use; it uses its first 10000 "
                        "instead\n"),
            std::string::npos)
      << listed;
  EXPECT_EQ(Files(data), before) << "the dump changes nothing";

  // The game replaces the same values.
  ProgramRun game = RunProgram("--headless --frames 5 --data-dir " + data.string());
  ASSERT_EQ(game.exitCode, 0) << game.output;
  EXPECT_NE(game.output.find("/capacityLevel is 1000000, which the game cannot use; it uses 3 instead"), std::string::npos)
      << game.output;
  // The heading is gone only if the five-frame run wrote the replaced values back to the store.
  ProgramRun after = RunProgram("--dump-save --data-dir " + data.string());
  EXPECT_EQ(after.output.find("Values the game cannot use"), std::string::npos) << "a saved record it can use";
}

}  // namespace
