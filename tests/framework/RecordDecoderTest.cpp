// RecordDecoder (DecodePlayerRecord, the fuzz entry point; ReadRecord; DecodeRecordJson): the
// corpus in fuzz/corpus/record, and real saves mutated many ways, each end in a record or a
// clear rejection; what is accepted saves and loads back to itself, and the real game starts and
// plays on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/content/Content.h"
#include "engine/content/JsonValue.h"
#include "engine/serial/Base64.h"
#include "engine/serial/CborCheck.h"
#include "framework/Bootstrap.h"
#include "framework/RecordDecoder.h"
#include "framework/RecordJsonBuilder.h"
#include "framework/SaveExtension.h"

namespace {

namespace fs = std::filesystem;
using Tarvel::DecodePlayerRecord;
using Tarvel::PlayerRecordDecode;

// Puts texts through the record decoder and checks how each one comes out. The texts are the
// corpus files, oversized records built in code, and many small mutations of real saves. Decode
// turns a text into a record or a rejection, and EndsWell adds the rules that hold for either
// result, including a save and a second load. Mutations produces changed texts and passes them to
// a callback. The last test picks some of the accepted ones and starts the whole engine on them.
const fs::path kCorpus = fs::path(FROSTFIRE_FUZZ_CORPUS_DIR) / "record";

// Binary mode keeps the bytes as they are on disk, with no line-end conversion. A file that cannot
// be opened reads as an empty string.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The decoder takes raw bytes, so the characters are viewed as uint8_t in place, without a copy.
PlayerRecordDecode Decode(std::string_view text) {
  return DecodePlayerRecord({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// Records are compared as JSON because houses, rooms and workers sit behind shared pointers, and
// comparing those directly would compare addresses rather than contents.
nlohmann::json JsonOf(const PlayerData& p) { return ValueToJson(&p, TypeOf<PlayerData>()); }

// A record or a rejection, never both, never neither; a rejection says something a log and a
// dump can print. An accepted record saves and loads back to the same record.
::testing::AssertionResult EndsWell(std::string_view text) {
  PlayerRecordDecode d = Decode(text);
  if (!d.record && d.rejection.empty()) return ::testing::AssertionFailure() << "rejected without a reason";
  if (d.record && !d.rejection.empty()) return ::testing::AssertionFailure() << "a record and a rejection";
  if (!d.record) {
    // The reason can quote parts of a damaged input, so it is checked as UTF-8 before it counts as
    // a good rejection.
    if (!IsValidUtf8({reinterpret_cast<const uint8_t*>(d.rejection.data()), d.rejection.size()}))
      return ::testing::AssertionFailure() << "the rejection is not printable UTF-8";
    return ::testing::AssertionSuccess();
  }
  // The second half of the check: the accepted record is encoded by the same code that writes
  // saves and decoded again. A value that reads but cannot be written back unchanged fails here.
  std::string again = Tarvel::SaveExtension::Encode(d.record.get(), TypeOf<PlayerData>());
  PlayerRecordDecode back = Decode(again);
  if (!back.record) return ::testing::AssertionFailure() << "saved again, it is refused: " << back.rejection;
  if (JsonOf(*back.record) != JsonOf(*d.record)) return ::testing::AssertionFailure() << "saved again, it changed";
  return ::testing::AssertionSuccess();
}

// The written cases (accept-*.txt, reject-*.txt); inputs a fuzzer found beside them are run by
// the fuzz corpus test.
std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kCorpus))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  // A directory iterator gives files in no fixed order; sorting makes runs and their traces the
  // same everywhere.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(RecordDecoder, EveryCorpusFileIsAcceptedOrRejectedAsItsNameSays) {
  std::vector<fs::path> files = CorpusFiles();
  ASSERT_FALSE(files.empty()) << kCorpus;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string name = file.filename().string();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // "accept-empty.txt" passes and "not-accept-.txt" does not.
    const bool accept = name.rfind("accept-", 0) == 0;
    // A misnamed file stops the test, since without a prefix there is no expected result to
    // compare with.
    ASSERT_TRUE(accept || name.rfind("reject-", 0) == 0) << "corpus files are accept-* or reject-*";
    std::string text = ReadText(file);
    PlayerRecordDecode d = Decode(text);
    EXPECT_EQ(d.record != nullptr, accept) << d.rejection;
    EXPECT_TRUE(EndsWell(text));
  }
}

TEST(RecordDecoder, RejectionsSayWhatWasFound) {
  struct Case {
    const char* file;
    const char* says;
  };
  // Each row pairs a corpus file with a part of its rejection. Only the part has to appear, so the
  // words around it may change, but the counts and paths in it are fixed by the file's bytes.
  const Case cases[] = {
      {"reject-not-base64.txt", "not Base64 text"},
      {"reject-empty.txt", "no bytes"},
      {"reject-truncated.txt", "a text declares 12 bytes but only 7 follow"},
      {"reject-trailing-bytes.txt", "1 byte follows the end"},
      {"reject-invalid-utf8.txt", "not valid UTF-8"},
      {"reject-invalid-utf8-key.txt", "not valid UTF-8"},
      {"reject-huge-text-length.txt", "declares 4294967295 bytes"},
      {"reject-huge-array-length.txt", "declares 9223372036854775807 items"},
      {"reject-huge-map-length.txt", "declares 4294967296 entries"},
      {"reject-deep-arrays.txt", "nested more than 64 deep"},
      {"reject-deep-in-a-field.txt", "nested more than 64 deep"},
      {"reject-deep-indefinite.txt", "nested more than 64 deep"},
      {"reject-top-level-array.txt", "expected a record (an object), found array of 3"},
      {"reject-top-level-number.txt", "expected a record (an object), found integer 42"},
      {"reject-wrong-shape.txt", "/reses: expected object of number, found string \"lots\""},
      {"reject-negative-below-int64.txt", "below the 64-bit range"},
      {"reject-byte-string.txt", "byte string"},
      {"reject-tag.txt", "CBOR tag (1)"},
      {"reject-undefined.txt", "'undefined'"},
      {"reject-nan.txt", "not a number"},
      {"reject-integer-key.txt", "a map key is an integer, not text"},
      {"reject-stray-break.txt", "a break (0xFF) stands outside"},
      {"reject-reserved-head.txt", "reserved value 28"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    PlayerRecordDecode d = Decode(ReadText(kCorpus / c.file));
    ASSERT_EQ(d.record, nullptr);
    EXPECT_NE(d.rejection.find(c.says), std::string::npos) << d.rejection;
  }
}

TEST(RecordDecoder, FieldsOfAnotherVersionAreSkippedAndListed) {
  PlayerRecordDecode later = Decode(ReadText(kCorpus / "accept-later-version.txt"));
  ASSERT_NE(later.record, nullptr) << later.rejection;
  // The whole list is compared, so order counts too. Each entry is a path from the top of the
  // record, with list positions as numbers: "/house/rooms/1/paint" is a field of the second room.
  EXPECT_EQ(later.ignored, (std::vector<std::string>{"/house/garden", "/house/rooms/1/paint", "/pets"}));
  EXPECT_EQ(later.record->house->rooms.at(1)->number, 2) << "the known fields around them are read";
  EXPECT_EQ(later.record->tutorialStep, TutorStep::cleanRoom);

  PlayerRecordDecode older = Decode(ReadText(kCorpus / "accept-older-version.txt"));
  ASSERT_NE(older.record, nullptr) << older.rejection;
  EXPECT_TRUE(older.ignored.empty());
  EXPECT_EQ(older.record->reses.at(ResourceType::wood), 3.0f);
  EXPECT_EQ(older.record->ovenBread, 0) << "a field the older version lacked keeps its default";
}

TEST(RecordDecoder, ValuesTheGameCannotHoldAreReadAsTheNearestOrLeftOutAndNoted) {
  PlayerRecordDecode unknown = Decode(ReadText(kCorpus / "accept-unknown-enum-name.txt"));
  ASSERT_NE(unknown.record, nullptr) << unknown.rejection;
  EXPECT_EQ(unknown.record->tutorialStep, TutorStep::upgradeFirstCampfire) << "the field keeps its default";
  // The stored list was wood, gold, stone. The unknown entry is dropped and the rest close up,
  // while the note's "/storage/1" still counts positions in the stored list.
  EXPECT_EQ(unknown.record->storage, (std::vector<ResourceType>{ResourceType::wood, ResourceType::stone}));
  EXPECT_EQ(unknown.adjusted,
            (std::vector<std::string>{
                "/storage/1 is \"gold\", which the game does not know; the entry is left out",
                "/tutorialStep is \"dance\", which the game does not know; the field keeps its default"}));

  PlayerRecordDecode large = Decode(ReadText(kCorpus / "accept-number-out-of-range.txt"));
  ASSERT_NE(large.record, nullptr) << large.rejection;
  // 1099511627776 is 2 to the power 40, so it does not fit a 32-bit integer and becomes the
  // largest one, 2147483647. In the same way 1e300 fits a double but not a float.
  EXPECT_EQ(large.record->Level, INT32_MAX);
  EXPECT_EQ(large.record->reses.at(ResourceType::wood), std::numeric_limits<float>::max());
  EXPECT_EQ(large.adjusted,
            (std::vector<std::string>{
                "/Level is 1099511627776, beyond what the game holds; it reads 2147483647 instead",
                "/reses/wood is 1e+300, beyond what the game holds; it reads 3.4028234663852886e+38 instead"}));

  PlayerRecordDecode key = Decode(ReadText(kCorpus / "accept-control-characters-in-a-key.txt"));
  ASSERT_NE(key.record, nullptr) << key.rejection;
  EXPECT_EQ(key.record->reses, (decltype(key.record->reses){{ResourceType::wood, 2.0f}}));
  // The doubled backslashes here stand for single ones in the note: the newline, tab and escape
  // characters of the key are spelled out, so a stored key cannot break a log line.
  EXPECT_EQ(key.adjusted, std::vector<std::string>{"/reses/mn\\n\\t\\x1B: a key the game does not know; the entry is left out"})
      << "one printable line";

  // A pile of ten thousand unknown names: the entries go, and the notes stop at twenty.
  nlohmann::json many = {{"storage", nlohmann::json::array()}};
  for (int i = 0; i < 10000; ++i) many["storage"].push_back("gold");
  // The one known name comes last, as entry 10000, so finding it in the result proves that reading
  // went on after the notes stopped. The list stays under the bound of 16384 entries that the next
  // test checks.
  many["storage"].push_back("wood");
  PlayerRecordDecode pile = Decode(EncodeBase64(nlohmann::json::to_cbor(many)));
  ASSERT_NE(pile.record, nullptr) << pile.rejection;
  EXPECT_EQ(pile.record->storage, std::vector<ResourceType>{ResourceType::wood});
  // Twenty notes and the closing line make 21.
  ASSERT_EQ(pile.adjusted.size(), 21u);
  EXPECT_EQ(pile.adjusted.back(), "(more values like these are not listed)");
}

// A record of megabytes of tiny entries ({} in a list) used to be read at 80 bytes of memory
// each: now no list is read past what a record can hold, and a record whose JSON would still
// outgrow its budget (many such lists) is refused, never read at any cost.
TEST(RecordDecoder, TinyEntriesCostMemoryInProportionToTheBytes) {
  for (const char* list : {"workers", "campFires"}) {
    nlohmann::json record = {{list, nlohmann::json::array()}};
    // An empty object is one byte in CBOR, so a million of them take about 1.3 million Base64
    // characters yet would become a million separate objects in memory.
    for (int i = 0; i < 1000000; ++i) record[list].push_back(nlohmann::json::object());
    PlayerRecordDecode d = Decode(EncodeBase64(nlohmann::json::to_cbor(record)));
    ASSERT_NE(d.record, nullptr) << list << ": " << d.rejection;
    const size_t kept = std::string(list) == "workers" ? d.record->workers.size() : d.record->campFires.size();
    EXPECT_EQ(kept, Tarvel::kMaxRecordListEntries) << list;
    ASSERT_FALSE(d.adjusted.empty()) << list;
    // The count kept is compared with the constant, but this text spells out 16384, so the two
    // must change together.
    EXPECT_EQ(d.adjusted.front(), std::string("/") + list + " holds 1000000 entries, more than the game keeps; it reads "
                                                            "the first 16384");
  }
  // Fields of another version, many lists of {} each within the bound: 64 bytes read per byte.
  nlohmann::json lists = nlohmann::json::object();
  // Forty lists of 16000 entries make 640000 objects. Each list is below the bound of 16384, so
  // cutting lists short does not help and the memory budget has to refuse the record.
  for (int i = 0; i < 40; ++i) lists["list" + std::to_string(i)] = nlohmann::json::array();
  for (auto& [name, list] : lists.items())
    for (int i = 0; i < 16000; ++i) list.push_back(nlohmann::json::object());
  PlayerRecordDecode refused = Decode(EncodeBase64(nlohmann::json::to_cbor(lists)));
  EXPECT_EQ(refused.record, nullptr);
  EXPECT_NE(refused.rejection.find("reading it would take more than"), std::string::npos) << refused.rejection;
}

// The save's text, one character at a time, and its bytes, one byte at a time, changed in
// several ways; cut at every length; grown by a byte at every place. Deterministic.
class Mutations {
 public:
  // The bytes are decoded from the member text_, because the parameter has already been moved
  // from. This relies on text_ being declared before bytes_, as members are initialised in that
  // order. The text must be valid Base64, since the result is dereferenced without a test.
  explicit Mutations(std::string text) : text_(std::move(text)), bytes_(*DecodeBase64(text_)) {}

  // Calls check once for each changed text. A save of N bytes gives 29 texts per byte (17 set
  // values, 8 flipped bits, 1 cut, 3 insertions), plus up to 7 for each Base64 character.
  template <class Check>
  void ForEach(Check&& check) const {
    static constexpr char kCharacters[] = {'A', 'z', '0', '+', '/', '=', '!'};
    for (size_t i = 0; i < text_.size(); ++i)
      for (char c : kCharacters) {
        // Writing the same character again would pass the unchanged save off as a mutation.
        if (text_[i] == c) continue;
        std::string t = text_;
        t[i] = c;
        check(t);
      }
    static constexpr uint8_t kBytes[] = {0x00, 0x17, 0x18, 0x1B, 0x1F, 0x3B, 0x5B, 0x7A, 0x7F,
                                         0x9B, 0x9F, 0xBB, 0xBF, 0xC6, 0xF7, 0xFB, 0xFF};
    for (size_t i = 0; i < bytes_.size(); ++i) {
      for (uint8_t b : kBytes) check(WithByte(i, b));
      // The shift and the exclusive or work on int, hence the cast back. Flipping bit 0 of 0xA1,
      // for example, gives 0xA0.
      for (int bit = 0; bit < 8; ++bit) check(WithByte(i, static_cast<uint8_t>(bytes_[i] ^ (1 << bit))));
      // Keeps the first i bytes, so the lengths run from 0, an empty text, up to one byte short of
      // the whole save.
      check(EncodeBase64(std::vector<uint8_t>(bytes_.begin(), bytes_.begin() + static_cast<long>(i))));
      for (uint8_t b : {uint8_t{0x81}, uint8_t{0x9F}, uint8_t{0xFF}}) {
        std::vector<uint8_t> grown = bytes_;
        // The byte goes in before position i and pushes the rest along, so lengths and counts
        // declared earlier no longer match what follows them.
        grown.insert(grown.begin() + static_cast<long>(i), b);
        check(EncodeBase64(grown));
      }
    }
  }

 private:
  // Changes a copy, so that every mutation starts from the original bytes and the changes do not
  // add up.
  std::string WithByte(size_t i, uint8_t b) const {
    std::vector<uint8_t> changed = bytes_;
    changed[i] = b;
    return EncodeBase64(changed);
  }

  std::string text_;
  std::vector<uint8_t> bytes_;
};

TEST(RecordDecoder, EveryMutationOfARealSaveEndsInARecordOrAClearRejection) {
  for (const char* file : {"accept-real-walk-to-tree.txt", "accept-mid-game.txt"}) {
    SCOPED_TRACE(file);
    size_t tried = 0, accepted = 0, failed = 0;
    Mutations(ReadText(kCorpus / file)).ForEach([&](const std::string& text) {
      ++tried;
      ::testing::AssertionResult ok = EndsWell(text);
      // Every failure is counted, but only the first five are printed with their text; a broken
      // decoder would otherwise flood the log with thousands of saves.
      if (!ok && ++failed <= 5) ADD_FAILURE() << ok.message() << "\n  for the text " << text;
      if (Decode(text).record) ++accepted;
    });
    EXPECT_EQ(failed, 0u) << "of " << tried << " mutations";
    // Both ways out are taken: a mutation test that only ever rejects would prove little.
    EXPECT_GT(accepted, 0u);
    EXPECT_LT(accepted, tried);
  }
}

TEST(RecordDecoder, TheRealGameStartsAndPlaysOnAcceptedMutationsOfARealSave) {
  std::vector<std::string> accepted;
  Mutations(ReadText(kCorpus / "accept-mid-game.txt")).ForEach([&](const std::string& text) {
    if (Decode(text).record) accepted.push_back(text);
  });
  // More than 100 texts also keeps the step below at 4 or more. With fewer than 24 the step would
  // be 0 and the loop would not end.
  ASSERT_GT(accepted.size(), 100u);
  RegisterGameTypes();
  LogCapture quiet;  // the skipped fields of mutated keys, logged as warnings
  const size_t step = accepted.size() / 24;  // a spread of two dozen, the same each run
  for (size_t i = 0; i < accepted.size(); i += step) {
    SCOPED_TRACE(accepted[i]);
    EngineSettings settings;
    settings.sceneLoader = Content::SceneLoader();
    Engine engine(settings);
    engine.System<Screen>().SetSize(540, 960);
    engine.System<Content>().SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    auto store = std::make_unique<MemoryPreferenceStore>();
    // The mutated save has to be in the store, and the store in PlayerPrefs, before the scene
    // loads, because the game reads its record while starting.
    store->Set("saveKey", accepted[i]);
    engine.System<PlayerPrefs>().UseStore(std::move(store));
    engine.LoadSceneNow(0);
    // Sixty steps of a sixtieth of a second play one second of game time.
    for (int frame = 0; frame < 60; ++frame) engine.Tick(1.0f / 60.0f);
    ASSERT_NE(Tarvel::Bootstrap::Instance(), nullptr);
    EXPECT_TRUE(Tarvel::Bootstrap::Instance()->gameStarted());
    engine.Quit();
    // Quitting saves, and what was written over the mutated text must itself be readable. The
    // engine object still exists after Quit, so its preferences can be asked.
    EXPECT_NE(Decode(engine.System<PlayerPrefs>().GetString("saveKey")).record, nullptr) << "it saved a record";
  }
}

}  // namespace
