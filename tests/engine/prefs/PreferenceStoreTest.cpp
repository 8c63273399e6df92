// The preference store: both backends behave alike; the SQLite file keeps values across opens.
#include <gtest/gtest.h>

#include <filesystem>

#include <sqlite3.h>

#include "engine/prefs/PreferenceStore.h"

namespace {

std::filesystem::path TempFile(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("frostfire-prefs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / name;
  std::filesystem::remove(file);
  return file;
}

void ExerciseStore(std::unique_ptr<PreferenceStore> owned) {
  Engine engine;
  PreferenceStore& store = *owned;
  auto& prefs = engine.System<PlayerPrefs>();
  prefs.UseStore(std::move(owned));
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_EQ(prefs.GetInt("a", 7), 7);
  prefs.SetInt("a", 3);
  prefs.SetFloat("b", 2.5f);
  prefs.SetString("c", "it's \"quoted\"; DROP TABLE prefs; --");
  EXPECT_EQ(prefs.GetInt("a"), 3);
  EXPECT_EQ(prefs.GetFloat("b"), 2.5f);
  EXPECT_EQ(prefs.GetString("c"), "it's \"quoted\"; DROP TABLE prefs; --");
  EXPECT_EQ(prefs.GetFloat("a", -1.0f), -1.0f) << "another type reads as the default";
  prefs.SetString("a", "now text");
  EXPECT_EQ(prefs.GetString("a"), "now text");
  auto all = store.All();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].first, "a");
  prefs.DeleteKey("b");
  EXPECT_FALSE(prefs.HasKey("b"));
  prefs.DeleteAll();
  EXPECT_TRUE(store.All().empty());
}

TEST(PreferenceStore, MemoryBackend) {
  ExerciseStore(std::make_unique<MemoryPreferenceStore>());
}

TEST(PreferenceStore, SqliteBackend) {
  ExerciseStore(std::make_unique<SqlitePreferenceStore>(TempFile("prefs.sqlite3")));
}

TEST(PreferenceStore, SqliteKeepsValuesAcrossOpensInTheDocumentedTable) {
  auto file = TempFile("keep.sqlite3");
  {
    SqlitePreferenceStore store(file);
    store.Set("saveKey", std::string("abc="));
    store.Set("game.sound.state", int32_t{1});
    store.Set("ratio", 0.25f);
  }
  SqlitePreferenceStore again(file);
  EXPECT_EQ(std::get<std::string>(*again.Get("saveKey")), "abc=");
  EXPECT_EQ(std::get<int32_t>(*again.Get("game.sound.state")), 1);
  EXPECT_EQ(std::get<float>(*again.Get("ratio")), 0.25f);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type FROM prefs WHERE key = 'game.sound.state'", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "int");
  sqlite3_finalize(s);
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

TEST(PreferenceStore, UnopenableFileIsAClearError) {
  try {
    SqlitePreferenceStore store("/nonexistent-dir/prefs.sqlite3");
    FAIL() << "opening should fail";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/prefs.sqlite3"), std::string::npos);
  }
}

}  // namespace
