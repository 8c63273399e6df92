// LocalStoragePreferenceStore, in the browser: the preference store's shared contract, the
// documented item layout that outlives the page, items other scripts wrote read as found, keys
// outside the prefix left alone, a full storage reported as a failed write with the old value
// kept, and a page without usable storage refused with a clear error.
#include <gtest/gtest.h>

#include <emscripten/emscripten.h>

#include <string>

#include "engine/prefs/PreferenceStoreContract.h"
#include "engine/browser/LocalStoragePreferenceStore.h"

namespace {

// Works on the page's local storage from two sides: through the store's own calls, and through
// small scripts that read or plant items directly. Going round the store lets a test check the
// exact text of an item, or start from one the store never wrote. The storage belongs to the page
// and outlives each store object, so the fixture empties it before and after every test. The
// prefix ends in a colon, and that colon counts as part of the match.
constexpr const char* kPrefix = "frostfire.test:";

// The raw item as another script of the page sees it.
std::string RawItem(const std::string& key) {
  std::string script = "(function(){var v = localStorage.getItem('" + key + "'); return v === null ? '<none>' : v;})()";
  // The returned characters sit in a buffer that the runtime reuses for the next such call, so
  // they are copied into a std::string at once.
  return emscripten_run_script_string(script.c_str());
}
void RunScript(const std::string& script) { emscripten_run_script(script.c_str()); }

class LocalStorageStore : public ::testing::Test {
 protected:
  // Clears keys outside the prefix too, which the store's own DeleteAll would leave behind for the
  // next test.
  void SetUp() override { RunScript("localStorage.clear()"); }
  void TearDown() override { RunScript("localStorage.clear()"); }
};

TEST_F(LocalStorageStore, KeepsTheSharedContract) {
  prefs_test::ExerciseStore(std::make_unique<LocalStoragePreferenceStore>(kPrefix));
}

TEST_F(LocalStorageStore, ValuesOutliveTheStoreObjectInTheDocumentedItems) {
  {
    // The inner block destroys this store before anything is read back, so the later checks can't
    // be answered from its memory.
    LocalStoragePreferenceStore store(kPrefix);
    store.Set("saveKey", std::string("abc="));
    store.Set("game.sound.state", int32_t{-7});
    store.Set("ratio", 0.1f);
    // The explicit length of 4 is needed because the text begins with a zero byte and would
    // otherwise be empty. The bytes are not valid UTF-8, so they come back intact only if the
    // store doesn't treat them as ordinary text.
    store.Set("bytes", std::string("\0\xFF\xC3\x28", 4));
  }
  EXPECT_EQ(RawItem("frostfire.test:saveKey"), "string:abc=");
  EXPECT_EQ(RawItem("frostfire.test:game.sound.state"), "int:-7");
  // Nine significant digits are enough to tell any two floats apart, so 0.1f is written as
  // 0.100000001 and reads back as the same value.
  EXPECT_EQ(RawItem("frostfire.test:ratio"), "float:0.100000001");
  LocalStoragePreferenceStore again(kPrefix);  // as the page after a reload
  EXPECT_EQ(std::get<std::string>(*again.Get("saveKey")), "abc=");
  EXPECT_EQ(std::get<int32_t>(*again.Get("game.sound.state")), -7);
  EXPECT_EQ(std::get<float>(*again.Get("ratio")), 0.1f) << "a float reads back exactly";
  EXPECT_EQ(std::get<std::string>(*again.Get("bytes")), std::string("\0\xFF\xC3\x28", 4));
}

TEST_F(LocalStorageStore, ItemsOtherScriptsWroteReadAsFoundAndRenameKeepsThemUnchanged) {
  RunScript(
      "const p = 'frostfire.test:';"
      "localStorage.setItem(p + 'wide', 'int:4294967296'); localStorage.setItem(p + 'half', 'int:1.5');"
      "localStorage.setItem(p + 'word', 'int:twelve'); localStorage.setItem(p + 'plus', 'int:+3');"
      "localStorage.setItem(p + 'colour', 'colour:red'); localStorage.setItem(p + 'huge', 'float:1e300');"
      "localStorage.setItem(p + 'whole', 'float:3'); localStorage.setItem(p + 'bare', 'no type here');"
      "localStorage.setItem(p + 'empty', 'int:'); localStorage.setItem(p + 'accent', 'string:caf\\u00e9 \\u20ac');");
  LocalStoragePreferenceStore store(kPrefix);
  // A value is taken only if its text fits its type: 'float:3' becomes 3.0f, but 4294967296 is
  // above the int32_t maximum of 2147483647 and 1e300 is above the float range. The rest come back
  // as a ForeignPreference holding the type found and a description. Lengths count the text after
  // the colon, so 'int:+3' has 2 bytes; 'no type here' has no colon and counts as a whole, 12
  // bytes.
  const std::pair<const char*, PreferenceValue> expected[] = {
      {"accent", ForeignPreference{"string", "a text with characters that are not single bytes"}},
      {"bare", ForeignPreference{"", "a text of 12 bytes without a type"}},
      {"colour", ForeignPreference{"colour", "a text of 3 bytes"}},
      {"empty", ForeignPreference{"int", "a text of 0 bytes"}},
      {"half", ForeignPreference{"int", "the number 1.5"}},
      {"huge", ForeignPreference{"float", "the number 1e+300"}},
      {"plus", ForeignPreference{"int", "a text of 2 bytes"}},
      {"whole", 3.0f},
      {"wide", ForeignPreference{"int", "the integer 4294967296"}},
      {"word", ForeignPreference{"int", "a text of 6 bytes"}},
  };
  for (const auto& [key, value] : expected) {
    SCOPED_TRACE(key);
    auto found = store.Get(key);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, value);
  }
  auto all = store.All();
  // Must stop the test on a wrong size, since front() on an empty list is undefined.
  ASSERT_EQ(all.size(), std::size(expected));
  EXPECT_EQ(all.front().first, "accent") << "ordered by key";

  // Renaming carries the raw text over, so it works even for 'colour:red', whose type the store
  // doesn't know.
  ASSERT_TRUE(store.Rename("colour", "colour.aside").ok());
  EXPECT_EQ(RawItem("frostfire.test:colour.aside"), "colour:red");
  EXPECT_EQ(RawItem("frostfire.test:colour"), "<none>");
  EXPECT_FALSE(store.Set("copy", *store.Get("wide")).ok()) << "a foreign value is never written back";
}

TEST_F(LocalStorageStore, KeysOutsideThePrefixAreNeitherListedNorCleared) {
  // 'frostfire.testing' shares its first 14 characters with the prefix and differs only where the
  // colon would be, so it exposes a match that is one character short.
  RunScript("localStorage.setItem('other.app:saveKey', 'theirs'); localStorage.setItem('frostfire.testing', 'x');");
  LocalStoragePreferenceStore store(kPrefix);
  store.Set("mine", int32_t{1});
  ASSERT_EQ(store.All().size(), 1u);
  EXPECT_TRUE(store.DeleteAll().ok());
  EXPECT_TRUE(store.All().empty());
  EXPECT_EQ(RawItem("other.app:saveKey"), "theirs");
  EXPECT_EQ(RawItem("frostfire.testing"), "x");
}

TEST_F(LocalStorageStore, AFullStorageFailsTheWriteWithTheReasonAndKeepsTheOldValue) {
  LocalStoragePreferenceStore store(kPrefix);
  ASSERT_TRUE(store.Set("saveKey", std::string("before")).ok());
  StoreResult r = store.Set("saveKey", std::string(12 * 1024 * 1024, 'x'));  // beyond any browser's quota
  EXPECT_NE(r.error.find("local storage: cannot store 'saveKey': QuotaExceededError"), std::string::npos) << r.error;
  // The failed write aimed at an existing key, so this shows that the old item isn't removed
  // before the new one is accepted.
  EXPECT_EQ(std::get<std::string>(*store.Get("saveKey")), "before");
  EXPECT_TRUE(store.Set("saveKey", std::string("after")).ok()) << "the next write goes through";
}

TEST_F(LocalStorageStore, APageWithoutUsableStorageIsAClearError) {
  // As a browser that blocks storage for the site: reading window.localStorage throws.
  RunScript(
      "window.__storage = Object.getOwnPropertyDescriptor(window, 'localStorage');"
      "Object.defineProperty(window, 'localStorage', {configurable: true, get() {"
      "  throw new DOMException('Access is denied for this document.', 'SecurityError'); }});");
  try {
    LocalStoragePreferenceStore store(kPrefix);
    ADD_FAILURE() << "the store opened";
  } catch (const PreferenceStoreError& e) {
    EXPECT_NE(std::string(e.what()).find("local storage: cannot open the preference store: Access is denied"),
              std::string::npos)
        << e.what();
  }
  // Puts the saved property back before TearDown, whose localStorage.clear() would otherwise hit
  // the throwing getter. The replacement was defined as configurable, without which it could not
  // be redefined here.
  RunScript("Object.defineProperty(window, 'localStorage', window.__storage);");
}

}  // namespace
