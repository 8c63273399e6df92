// AppendRecordCbor and CborWriter: a record written straight to CBOR reads back as the JSON the
// content writer gives (ValueToJson), edge values included, so saves written before and after
// the fast writer load alike.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Reflection.h"
#include "engine/content/JsonValue.h"
#include "engine/serial/CborWriter.h"
#include "engine/serial/RecordCbor.h"

enum class RcColour : int32_t { red = 0, green = 1 };
// Values outside this list have no name; the record test uses 7 and 9 to cover that case.
ENUM_NAMES(RcColour, red, green)

namespace {

using Colour = RcColour;

// Fields hands each member to the visitor with the name it is stored under; a member left out
// there would be missing from the written record.
struct Leaf {
  float amount = 0;
  double precise = 0;
  std::vector<Colour> colours;
  void Fields(FieldVisitor& f) {
    f("amount", amount);
    f("precise", precise);
    f("colours", colours);
  }
};

struct Everything {
  bool flag = false;
  int32_t small = 0;
  int64_t big = 0;
  uint8_t byte = 0;
  std::string text;
  Colour colour = Colour::red;
  std::map<Colour, float> byColour;
  std::map<std::string, int32_t> byName;
  std::map<int32_t, std::string> byNumber;
  std::vector<std::shared_ptr<Leaf>> leaves;
  // Stays null in both records, so the empty pointer is compared as well.
  std::shared_ptr<Leaf> none;
  Leaf inline_;
  glm::vec3 position{0.0f};
  glm::vec4 tint{1.0f};
  void Fields(FieldVisitor& f) {
    f("flag", flag);
    f("small", small);
    f("big", big);
    f("byte", byte);
    f("text", text);
    f("colour", colour);
    f("byColour", byColour);
    f("byName", byName);
    f("byNumber", byNumber);
    f("leaves", leaves);
    f("none", none);
    // The stored name has no underscore; the member needs one because inline is a keyword.
    f("inline", inline_);
    f("position", position);
    f("tint", tint);
  }
};

// from_cbor throws on malformed or left-over bytes, so a value that comes back also shows that the
// writer produced exactly one complete item.
nlohmann::json ViaCbor(const Everything& e) {
  std::vector<uint8_t> bytes;
  AppendRecordCbor(&e, TypeOf<Everything>(), bytes);
  return nlohmann::json::from_cbor(bytes);
}

TEST(RecordCbor, ReadsBackAsTheContentWritersJsonEdgeValuesIncluded) {
  Everything defaults;
  // The untouched record covers the empty side: no text, no entries, no leaves.
  EXPECT_EQ(ViaCbor(defaults), ValueToJson(&defaults, TypeOf<Everything>()));

  Everything e;
  e.flag = true;
  e.small = std::numeric_limits<int32_t>::min();
  e.big = std::numeric_limits<int64_t>::max();
  e.byte = 255;
  e.text = "snow ❄, \"quoted\"\n";
  e.colour = static_cast<Colour>(7);  // a value without a name stays a number
  // The key 9 has no name either, so an unnamed value is tried as a map key too, together with a
  // negative zero.
  e.byColour = {{Colour::red, 0.1f}, {Colour::green, 3.0f}, {static_cast<Colour>(9), -0.0f}};
  e.byName = {{"b", 2}, {"a", -1}};
  e.byNumber = {{-3, "minus three"}, {40, ""}};
  auto leaf = std::make_shared<Leaf>();
  // This can only be compared because both writers turn it into the text "nan"; as a number, NaN
  // is not equal even to itself.
  leaf->amount = std::numeric_limits<float>::quiet_NaN();
  leaf->precise = 0.1;
  leaf->colours = {Colour::green, Colour::red};
  e.leaves = {leaf, std::make_shared<Leaf>()};
  e.inline_.amount = std::numeric_limits<float>::infinity();
  e.inline_.precise = -std::numeric_limits<double>::infinity();
  // 0.3f has no exact binary form, so both writers must turn a float into a JSON number by the
  // same rule.
  e.position = {1.5f, -2.0f, 0.3f};
  e.tint = {1.0f, 0.0f, 0.2f, 1.0f};
  nlohmann::json expected = ValueToJson(&e, TypeOf<Everything>());
  EXPECT_EQ(ViaCbor(e), expected);
  EXPECT_EQ(expected["leaves"][0]["amount"], "nan") << "the shared rule for what JSON cannot hold";
}

TEST(CborWriter, WritesTheShortestFormsAsToCborDoes) {
  // The values stand on both sides of each size limit. A negative n is stored as -1 - n, so -24
  // becomes 23 and fits in the head, while -25 becomes 24 and needs one more byte; -256 and -257
  // do the same at the next limit.
  const nlohmann::json numbers[] = {0,  23,  24,  255,  256,  65535,     65536,    4294967295LL, 4294967296LL,
                                    -1, -24, -25, -256, -257, INT64_MIN, INT64_MAX};
  for (const nlohmann::json& n : numbers) {
    std::vector<uint8_t> bytes;
    CborWriter(bytes).Int(n.get<int64_t>());
    EXPECT_EQ(bytes, nlohmann::json::to_cbor(n)) << n;
  }
  // A double takes the short float form only if it survives the trip through float unchanged. 0.5
  // and 3.0 do and 0.1 does not; 3.4028234663852886e38 is the largest float, and 1e39 lies beyond
  // it.
  for (double d : {0.5, 0.1, 3.0, -1e300, 1e-45, 3.4028234663852886e38, 1e39}) {
    std::vector<uint8_t> bytes;
    CborWriter(bytes).Number(d);
    EXPECT_EQ(bytes, nlohmann::json::to_cbor(nlohmann::json(d))) << d;
  }
  // The lengths follow the same limits as the integers, and 70000 needs a length of four bytes.
  for (size_t size : {0u, 23u, 24u, 255u, 256u, 70000u}) {
    std::string text(size, 'x');
    std::vector<uint8_t> bytes;
    CborWriter(bytes).Text(text);
    EXPECT_EQ(bytes, nlohmann::json::to_cbor(nlohmann::json(text))) << size;
  }
}

}  // namespace
