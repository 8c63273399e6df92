// CheckCborForJson and IsValidUtf8: what nlohmann's writer produces passes and reads back alike;
// each way a CBOR item can be malformed, or hold what JSON cannot, is refused with its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serial/CborCheck.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Gives nullopt for bytes that pass and the text of the problem otherwise. The small default depth
// lets nine nested arrays go past the limit.
std::optional<std::string> Check(const Bytes& bytes, size_t depth = 8) { return CheckCborForJson(bytes, depth); }

TEST(CborCheck, WhatToCborWritesPassesAndReadsBackAlike) {
  // The integers lie on both sides of the points where the encoding grows: 23 fits in the head
  // byte, while 24 needs a byte of its own.
  const nlohmann::json values[] = {
      nullptr,
      true,
      0,
      -1,
      23,
      24,
      -25,
      65535,
      -65536,
      4294967296LL,
      INT64_MIN,
      INT64_MAX,
      UINT64_MAX,
      0.5,
      0.1,
      -1e300,
      "",
      "Snow ❄ and fire 🔥",
      nlohmann::json::array(),
      nlohmann::json::object(),
      {{"reses", {{"wood", 3.0}}}, {"storage", {"wood", "stone"}}, {"house", nullptr}},
      nlohmann::json::parse(R"([[[[[[[1]]]]]]])"),
  };
  for (const nlohmann::json& v : values) {
    SCOPED_TRACE(v.dump());
    Bytes bytes = nlohmann::json::to_cbor(v);
    // Passing the check is only half of it: the value must also come back unchanged from the same
    // bytes.
    EXPECT_EQ(Check(bytes), std::nullopt);
    EXPECT_EQ(nlohmann::json::from_cbor(bytes), v);
  }
}

TEST(CborCheck, RefusesWhatIsMalformedOrNotJsonAndSaysWhere) {
  // The first field labels a failure, and the last is a piece of the expected message, so a row
  // may quote the whole text or just the part that matters.
  struct Case {
    const char* what;
    Bytes bytes;
    const char* says;
  };
  // The top three bits of a head give the kind and the low five the size. A declared count is held
  // against the bytes left, at least one per item and two per map entry: 0xA2 needs 4 bytes, so 3
  // are too few. In the unfinished nested array both counts could fit, so the end shows only at
  // byte 4. The nine 0x81 heads expect the depth message although the last also lacks its item, so
  // depth is judged before the count.
  const Case cases[] = {
      {"nothing", {}, "there are no bytes"},
      {"a head cut short", {0x19, 0x01}, "the bytes end inside the head of the item at byte 0"},
      {"a text longer than the bytes",
       {0x82, 0x01, 0x7A, 0xFF, 0xFF, 0xFF, 0xFF, 'a'},
       "at byte 2 a text declares 4294967295 bytes but only 1 follow"},
      {"an array longer than the bytes",
       {0x9B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00},
       "at byte 0 an array declares 9223372036854775807 items but only 1 bytes follow"},
      {"a map whose entries cannot fit", {0xA2, 0x61, 'a', 0x01}, "a map declares 2 entries but only 3 bytes follow"},
      {"an array with too few items",
       {0x83, 0x01, 0x02},
       "at byte 0 an array declares 3 items but only 2 bytes follow"},
      {"an unfinished indefinite array",
       {0x9F, 0x01, 0x02},
       "the bytes end at byte 3 inside an unfinished array or map"},
      {"an unfinished nested array",
       {0x82, 0x82, 0x01, 0x02},
       "the bytes end at byte 4 inside an unfinished array or map"},
      {"nesting past the limit", Bytes(9, 0x81), "at byte 8 arrays and maps are nested more than 8 deep"},
      {"indefinite nesting past the limit", Bytes(9, 0x9F), "nested more than 8 deep"},
      {"overlong UTF-8", {0x62, 0xC0, 0xAF}, "at byte 0 a text of 2 bytes is not valid UTF-8"},
      {"a surrogate", {0x63, 0xED, 0xA0, 0x80}, "not valid UTF-8"},
      {"past U+10FFFF", {0x64, 0xF4, 0x90, 0x80, 0x80}, "not valid UTF-8"},
      {"a cut sequence", {0x62, 'a', 0xE2}, "not valid UTF-8"},
      {"bad UTF-8 in one chunk", {0x7F, 0x61, 'a', 0x61, 0xFF, 0xFF}, "at byte 3 a text of 1 bytes is not valid UTF-8"},
      {"a chunk that is not text",
       {0x7F, 0x41, 'a', 0xFF},
       "a piece of the text that starts at byte 0 is not a plain text"},
      {"an integer key", {0xA1, 0x01, 0x02}, "at byte 1 a map key is an integer, not text"},
      {"an array key", {0xA1, 0x80, 0x02}, "a map key is an array, not text"},
      {"a byte string", {0x41, 0x00}, "byte string"},
      {"a tag", {0xC0, 0x60}, "CBOR tag (0)"},
      {"undefined", {0xF7}, "'undefined'"},
      {"a simple value", {0xF0}, "the simple value 16"},
      {"a one-byte simple value", {0xF8, 0x20}, "the simple value 32"},
      {"NaN as a half", {0xF9, 0x7E, 0x00}, "infinite or not a number"},
      {"infinity as a float", {0xFA, 0x7F, 0x80, 0x00, 0x00}, "infinite or not a number"},
      {"NaN as a double", {0xFB, 0x7F, 0xF8, 0, 0, 0, 0, 0, 0}, "infinite or not a number"},
      {"a negative integer beyond 64 bits", {0x3B, 0x80, 0, 0, 0, 0, 0, 0, 0}, "below the 64-bit range"},
      {"a reserved head", {0x1D}, "the reserved value 29"},
      {"an indefinite integer", {0x1F}, "an integer has the indefinite-length marker"},
      {"a break at the top", {0xFF}, "a break (0xFF) stands outside"},
      {"a break in a definite array", {0x81, 0xFF}, "a break (0xFF) stands outside"},
      {"a break after a key", {0xBF, 0x61, 'a', 0xFF}, "at byte 3 a map ends between a key and its value"},
      {"a trailing byte", {0x01, 0x02}, "1 byte follows the end of the item at byte 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The limit of 8 applies here. Bytes 0 to 7 of the nested rows open eight levels, and byte 8
    // asks for a ninth.
    auto problem = Check(c.bytes);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
  }
}

TEST(CborCheck, IndefiniteLengthsThatCloseProperlyPass) {
  // {_ "a": [_ 1, "b"], "t": (_ "x", "y")} — then nlohmann reads the same value.
  Bytes bytes{0xBF, 0x61, 'a', 0x9F, 0x01, 0x61, 'b', 0xFF, 0x61, 't', 0x7F, 0x61, 'x', 0x61, 'y', 0xFF, 0xFF};
  // BF, 9F and 7F open a map, an array and a text without a count, and each FF closes the
  // innermost one still open. The pieces "x" and "y" join into one text.
  EXPECT_EQ(Check(bytes), std::nullopt);
  EXPECT_EQ(nlohmann::json::from_cbor(bytes), nlohmann::json::parse(R"({"a": [1, "b"], "t": "xy"})"));
}

TEST(CborCheck, NestingIsCountedWithoutRecursionSoAnyDepthIsRefusedCheaply) {
  // A million arrays of one item each. A checker that called itself for each level would need as
  // many stack frames.
  Bytes deep(1'000'000, 0x81);
  // The innermost item completes the value, so its depth is the only thing wrong with it.
  deep.push_back(0x00);
  auto problem = CheckCborForJson(deep, 64);
  ASSERT_TRUE(problem.has_value());
  // Bytes 0 to 63 open the 64 levels allowed, so the refusal comes at byte 64, long before the
  // end.
  EXPECT_NE(problem->find("at byte 64 arrays and maps are nested more than 64 deep"), std::string::npos);
  Bytes sixtyFour(64, 0x81);
  sixtyFour.push_back(0x00);
  // The limit itself is allowed: exactly 64 levels pass.
  EXPECT_EQ(CheckCborForJson(sixtyFour, 64), std::nullopt);
}

TEST(Utf8, AcceptsEveryWellFormedLengthAndRefusesTheRest) {
  // The view points into s, which is the lambda's own copy and lives until the check returns.
  auto valid = [](std::string s) { return IsValidUtf8({reinterpret_cast<const uint8_t*>(s.data()), s.size()}); };
  EXPECT_TRUE(valid(""));
  EXPECT_TRUE(valid("plain"));
  // The last four bytes encode U+10FFFF, the highest code point there is.
  EXPECT_TRUE(valid("\xC3\xA9\xE2\x9D\x84\xF0\x9F\x94\xA5\xF4\x8F\xBF\xBF"));  // é ❄ 🔥 U+10FFFF
  // Among these are overlong forms, such as C1 BF for 0x7F, which fits in one byte; the surrogate
  // U+DFFF as ED BF BF; a follower without a lead; a five-byte form; and a lead followed by a
  // bracket.
  for (const char* bad : {"\x80", "\xC3", "\xC1\xBF", "\xE0\x9F\xBF", "\xED\xBF\xBF", "\xF0\x8F\xBF\xBF",
                          "\xF8\x88\x80\x80\x80", "\xFF", "a\xC3(b"})
    EXPECT_FALSE(valid(bad)) << bad;
}

}  // namespace
