// PrintableText and PrintableExcerpt: what untrusted text looks like inside a one-line message.
#include "engine/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

#include "support/PrintCase.h"

namespace {

struct Case : test_support::NamedCase {
  std::string text;
  std::string shown;
};

class PrintableTextCases : public testing::TestWithParam<Case> {};

TEST_P(PrintableTextCases, EscapesWhatIsNotPrintableUtf8) { EXPECT_EQ(PrintableText(GetParam().text), GetParam().shown); }

// Valid multi-byte characters pass unchanged, while a byte that fits no valid sequence is escaped
// alone: in "cut sequence" C3 is escaped and the bracket after it stays. C2 85 is well-formed
// UTF-8 but encodes a control character, so both its bytes are escaped. The explicit length 8
// keeps the NUL and what follows it, which a plain literal would lose.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableTextCases,
    testing::Values(Case{"plain", "wood 12", "wood 12"},
                    Case{"utf8 kept", "caf\xC3\xA9 \xE2\x9D\x84 \xF0\x9F\x94\xA5", "caf\xC3\xA9 \xE2\x9D\x84 \xF0\x9F\x94\xA5"},
                    Case{"line breaks", "a\nb\r\tc", "a\\nb\\r\\tc"},
                    Case{"nul and escape", std::string("x\0y\x1B[31m", 8), "x\\x00y\\x1B[31m"},
                    Case{"del and c1", "\x7F\xC2\x85", "\\x7F\\xC2\\x85"},
                    Case{"stray continuation", "d\xFFwn\x80", "d\\xFFwn\\x80"},
                    Case{"cut sequence", "caf\xC3(", "caf\\xC3("},
                    Case{"overlong and surrogate", "\xC0\xAF\xED\xA0\x80", "\\xC0\\xAF\\xED\\xA0\\x80"},
                    Case{"past the last code point", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
                    Case{"truncated at the end", "ok\xE2\x9D", "ok\\xE2\\x9D"}),
    test_support::CaseName());

TEST(PrintableExcerpt, CutsLongTextAtACharacterBoundary) {
  EXPECT_EQ(PrintableExcerpt("short"), "short");
  // The limit does not count the dots: 50 letters cut at 40 give 43 characters.
  EXPECT_EQ(PrintableExcerpt(std::string(50, 'a'), 40), std::string(40, 'a') + "...");
  // The limit falls inside the two bytes of an e with an accent: the whole character is left off.
  EXPECT_EQ(PrintableExcerpt("abc\xC3\xA9zz", 4), "abc...");
  EXPECT_EQ(PrintableExcerpt("a\nb", 40), "a\\nb");
}

}  // namespace
