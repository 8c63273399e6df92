// Base64 of the save text: the RFC 4648 vectors and the texts it must refuse.
#include <gtest/gtest.h>

#include "engine/serial/Base64.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\x00?", "//4APw=="},
  };
  for (auto [plain, encoded] : cases) {
    // The last plain text holds a zero byte, at which a C string would end. Its first byte, 0xff,
    // marks that row, and its four bytes are spelled out here instead.
    std::vector<uint8_t> bytes = plain[0] == '\xff' ? std::vector<uint8_t>{0xff, 0xfe, 0x00, '?'} : Bytes(plain);
    EXPECT_EQ(EncodeBase64(bytes), encoded);
    auto back = DecodeBase64(encoded);
    ASSERT_TRUE(back.has_value()) << encoded;
    EXPECT_EQ(*back, bytes);
  }
}

// Besides wrong lengths, characters and padding, this covers spare bits: "Zg==" is the one
// spelling of "f", and "Zh==" differs only in bits that no byte uses, so it is refused.
TEST(Base64, RefusesWhatIsNotCanonicalBase64) {
  for (const char* bad : {"Zg=", "Zm9", "Zm9v!", "Z===", "Zh==", "Zm9=v", "not base64 at all", "====", "Zm8=Zm8="}) {
    EXPECT_FALSE(DecodeBase64(bad).has_value()) << bad;
  }
}

}  // namespace
