// The value codec on its own, as the save system uses it for plain records.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Transform.h"
#include "engine/content/ContentTestTypes.h"
#include "engine/content/JsonValue.h"

using nlohmann::json;

// Sends plain records through ValueToJson and ValueFromJson with no content loader, and checks the
// JSON, the decoded fields and the exact error texts. CtSave mixes numbers, enums, maps, vectors,
// shared records and glm values, and its Fields method gives the names under which they are both
// written and read. Sample fills one such record; the first test takes it through JSON and CBOR
// into a second record and encodes that again. CtHolder carries an object pointer, which the codec
// accepts here only as null.
struct CtSave {
  int coins = 0;
  float time = 0.0f;
  double precise = 0.0;
  bool on = false;
  std::string label;
  CtKind favourite = CtKind::none;
  std::map<CtKind, int> reses;
  std::map<int, std::string> names;
  std::vector<CtLevel> levels;
  std::shared_ptr<CtRecord> house;
  std::shared_ptr<CtRecord> missing;
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec4 tint{1.0f};
  // The order of these calls shows in the error for an unknown field, whose list of known names is
  // compared as exact text. Adding, renaming or moving a field means changing that expected
  // message too.
  void Fields(FieldVisitor& f) {
    f("coins", coins);
    f("time", time);
    f("precise", precise);
    f("on", on);
    f("label", label);
    f("favourite", favourite);
    f("reses", reses);
    f("names", names);
    f("levels", levels);
    f("house", house);
    f("missing", missing);
    f("turn", turn);
    f("tint", tint);
  }
};

struct CtHolder {
  CtNode* node = nullptr;
  void Fields(FieldVisitor& f) { f("node", node); }
};

namespace {

CtSave Sample() {
  CtSave s;
  s.coins = -12;
  s.time = 0.1f;
  s.precise = 1.0 / 3.0;
  s.on = true;
  s.label = "a \"quoted\" name";
  s.favourite = CtKind::stone;
  // No enumerator has the value 7, so this key must travel as the text "7". The zero amount for
  // stone checks that such an entry is kept.
  s.reses = {{CtKind::wood, 3}, {CtKind::stone, 0}, {static_cast<CtKind>(7), 1}};
  s.names = {{-1, "minus"}, {40, "forty"}};
  s.levels = {{2.5f, 3}, {0.0f, 5}};
  s.house = std::make_shared<CtRecord>(CtRecord{4, 2});
  s.turn = EulerDegrees(0, 45, 0);
  // 128 / 255 falls exactly on the byte 0x80, so the tint fits the hex form and compares equal
  // after the round trip.
  s.tint = glm::vec4(1.0f, 128 / 255.0f, 0.0f, 1.0f);
  return s;
}

TEST(JsonValue, RecordsEncodeEnumsByNameAndDecodeToTheSameValues) {
  CtSave s = Sample();
  json j = ValueToJson(&s, TypeOf<CtSave>());

  EXPECT_EQ(j["favourite"], "stone");
  EXPECT_EQ(j["reses"], json({{"wood", 3}, {"stone", 0}, {"7", 1}})) << "enum keys by name; a value without one by number";
  EXPECT_EQ(j["names"], json({{"-1", "minus"}, {"40", "forty"}}));
  // Widened to double first, 0.1f would print as 0.10000000149011612.
  EXPECT_EQ(j["time"].dump(), "0.1") << "a float is written as the shortest text that reads back to it";
  EXPECT_EQ(j["tint"], "#FF8000");
  EXPECT_EQ(j["turn"], json({0.0, 45.0, 0.0}));
  EXPECT_EQ(j["house"], json({{"number", 4}, {"level", 2}}));
  EXPECT_TRUE(j["missing"].is_null());

  // The save path: JSON, then CBOR bytes, then back.
  json again = json::from_cbor(json::to_cbor(j));
  CtSave t;
  t.missing = std::make_shared<CtRecord>();  // null in the data replaces it
  ValueFromJson(again, &t, TypeOf<CtSave>(), "save", "");
  EXPECT_EQ(t.coins, s.coins);
  EXPECT_EQ(t.time, s.time);
  EXPECT_EQ(t.precise, s.precise);
  EXPECT_EQ(t.on, s.on);
  EXPECT_EQ(t.label, s.label);
  EXPECT_EQ(t.favourite, s.favourite);
  EXPECT_EQ(t.reses, s.reses);
  EXPECT_EQ(t.names, s.names);
  EXPECT_EQ(t.levels, s.levels);
  ASSERT_TRUE(t.house);
  EXPECT_EQ(t.house->number, 4);
  EXPECT_EQ(t.house->level, 2);
  EXPECT_FALSE(t.missing);
  // The turn is stored as Euler degrees, so it returns with rounding, and q and -q are the same
  // rotation. The absolute dot product allows for both.
  EXPECT_NEAR(std::abs(glm::dot(t.turn, s.turn)), 1.0f, 1e-6f);
  EXPECT_EQ(t.tint, s.tint);
  EXPECT_EQ(ValueToJson(&t, TypeOf<CtSave>()), j);
}

// JSON has no literal for infinity or NaN, hence the text form. NaN is unequal even to itself, so
// it needs isnan.
TEST(JsonValue, NonFiniteNumbersSurviveAsText) {
  CtSave s;
  s.time = std::numeric_limits<float>::infinity();
  s.precise = std::nan("");
  json j = ValueToJson(&s, TypeOf<CtSave>());
  EXPECT_EQ(j["time"], "inf");
  CtSave t;
  ValueFromJson(j, &t, TypeOf<CtSave>(), "save", "");
  EXPECT_TRUE(std::isinf(t.time));
  EXPECT_TRUE(std::isnan(t.precise));
}

TEST(JsonValue, BadValuesNameTheFileAndThePathOfTheValue) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Paths count elements from zero: /levels/1 is the second level, reached after the first was
  // read. 9999999999 is a whole number but above the int limit of 2147483647, so it gets a message
  // of its own.
  const Case cases[] = {
      {R"({"reses": {"iron": 1}})",
       "save.json: /reses/iron: expected one of the names of CtKind (none, wood, stone), found string \"iron\""},
      {R"({"levels": [{"wood": 1}, {"radius": "far"}]})", "save.json: /levels/1/radius: expected number, found string \"far\""},
      {R"({"coins": 2.5})", "save.json: /coins: expected integer, found number 2.5"},
      {R"({"coins": 9999999999})", "save.json: /coins: expected integer, found integer 9999999999, which is out of range"},
      {R"({"names": {"x": "a"}})", "save.json: /names/x: expected an integer key, found string \"x\""},
      {R"({"house": 3})", "save.json: /house: expected CtRecord (an object) or null, found integer 3"},
      {R"({"levels": {"a": 1}})", "save.json: /levels: expected array of CtLevel, found object {a}"},
      {R"({"extra": true})",
       "save.json: /extra: CtSave has no field \"extra\" (known: coins, time, precise, on, label, favourite, reses, names, "
       "levels, house, missing, turn, tint)"},
      {R"({"house": {"number": 1, "rooms": []}})", "save.json: /house/rooms: CtRecord has no field \"rooms\" (known: number, level)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    CtSave s;
    try {
      ValueFromJson(json::parse(c.json), &s, TypeOf<CtSave>(), "save.json", "");
      // ADD_FAILURE records the failure and goes on, so one case that does not throw leaves the
      // remaining cases to run.
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(JsonValue, ObjectReferencesNeedTheContentLoader) {
  RegisterContentTestTypes();
  Engine engine;
  CtHolder holder;
  holder.node = &engine.scene().CreateObject("A").AddComponent<CtNode>();
  EXPECT_THROW(ValueToJson(&holder, TypeOf<CtHolder>()), ContentError);

  holder.node = nullptr;
  EXPECT_TRUE(ValueToJson(&holder, TypeOf<CtHolder>())["node"].is_null()) << "a null reference is plain data";
  try {
    // The pointer is already null here, so the error comes from the data alone.
    ValueFromJson(json::parse(R"({"node": {"ref": "A"}})"), &holder, TypeOf<CtHolder>(), "save.json", "");
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "save.json: /node: expected null (object references are not allowed here), found object {ref}");
  }
}

}  // namespace
