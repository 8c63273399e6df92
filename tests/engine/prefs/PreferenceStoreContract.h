// What every backend of the preference store does alike, through PlayerPrefs: typed values,
// another type reading as the default, bytes kept exactly, rename and delete, the refusal after
// a reset. Run against the memory and SQLite stores here, and the local storage store in the
// browser (tests/web).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/prefs/PreferenceStore.h"

namespace prefs_test {

// Expects an empty store.
inline void ExerciseStore(std::unique_ptr<PreferenceStore> owned) {
  Engine engine;
  PreferenceStore& store = *owned;
  auto& prefs = engine.System<PlayerPrefs>();
  prefs.UseStore(std::move(owned));
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_EQ(prefs.GetInt("a", 7), 7);
  EXPECT_TRUE(prefs.SetInt("a", 3).ok());
  EXPECT_TRUE(prefs.SetFloat("b", 2.5f).ok());
  EXPECT_TRUE(prefs.SetString("c", "it's \"quoted\"; DROP TABLE prefs; --").ok());
  EXPECT_EQ(prefs.GetInt("a"), 3);
  EXPECT_EQ(prefs.GetFloat("b"), 2.5f);
  EXPECT_EQ(prefs.GetString("c"), "it's \"quoted\"; DROP TABLE prefs; --");
  EXPECT_EQ(prefs.GetFloat("a", -1.0f), -1.0f) << "another type reads as the default";
  prefs.SetString("a", std::string("now text\0with a NUL", 19));
  EXPECT_EQ(prefs.GetString("a"), std::string("now text\0with a NUL", 19));
  EXPECT_NE(prefs.SetFloat("nan", std::nanf("")).error, "") << "SQLite would store NULL";
  auto all = store.All();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].first, "a");

  EXPECT_TRUE(prefs.Rename("b", "b2").ok());
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_EQ(prefs.GetFloat("b2"), 2.5f);
  EXPECT_FALSE(prefs.Rename("b2", "c").ok()) << "a taken key is not overwritten";
  EXPECT_FALSE(prefs.Rename("missing", "d").ok());
  EXPECT_EQ(prefs.GetString("c"), "it's \"quoted\"; DROP TABLE prefs; --");

  prefs.DeleteKey("b2");
  EXPECT_FALSE(prefs.HasKey("b2"));
  prefs.DeleteAll();
  EXPECT_TRUE(store.All().empty());

  prefs.SetInt("kept", 1);
  prefs.WipeForReset();
  StoreResult refused = prefs.SetInt("after", 2);
  EXPECT_TRUE(refused.skipped);
  EXPECT_TRUE(refused.ok()) << "a refusal after a reset is on purpose, not a failure";
  EXPECT_TRUE(store.All().empty());
}

}  // namespace prefs_test
