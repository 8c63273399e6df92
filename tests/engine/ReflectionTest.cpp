// Field reflection: enum names, field lists and value copies.
#include <gtest/gtest.h>

#include <map>

#include "engine/Engine.h"
#include "engine/Reflection.h"

// The values have gaps, so a position in the name list cannot pass for a value: pear is second in
// the list but has the value 3.
enum class Fruit { apple = 0, pear = 3, plum = 7 };
ENUM_NAMES(Fruit, apple, pear, plum)

namespace {

TEST(EnumNames, NamesRoundTripAndUnknownValuesReadAsNumbers) {
  EXPECT_EQ(EnumName(Fruit::pear), "pear");
  EXPECT_EQ(EnumFromName<Fruit>("plum"), Fruit::plum);
  EXPECT_FALSE(EnumFromName<Fruit>("kiwi").has_value());
  // No entry has the value 5, so the digits come back instead of an empty name.
  EXPECT_EQ(EnumName(static_cast<Fruit>(5)), "5");
  EXPECT_EQ(EnumEntries<Fruit>().size(), 3u);
}

// A plain struct, not an `Object`: its own `Fields` is enough for it to be reflected as a Struct,
// or as Shared behind a shared_ptr.
struct Basket {
  std::map<Fruit, float> weights;
  std::vector<Fruit> order;
  void Fields(FieldVisitor& f) {
    f("weights", weights);
    f("order", order);
  }
};

class Holder : public Object {
 public:
  int count = 1;
  double ratio = 0.5;
  std::string label = "x";
  glm::vec3 place{1, 2, 3};
  Fruit favourite = Fruit::apple;
  Basket basket;
  std::shared_ptr<Basket> shared;
  Holder* other = nullptr;
  // The tests below depend on this order: `favourite` is read as index 4, `basket` as index 5 and
  // `other` as the last slot. A new field has to go in with those uses and both expected lists
  // updated.
  void Fields(FieldVisitor& f) override {
    f("count", count);
    f("ratio", ratio);
    f("label", label);
    f("place", place);
    f("favourite", favourite);
    f("basket", basket);
    f("shared", shared);
    f("other", other);
  }
};

TEST(Reflection, FieldsAreListedInDeclarationOrderWithTheirKinds) {
  Holder h;
  auto fields = CollectFields(h);
  std::vector<std::string> names;
  std::vector<FieldKind> kinds;
  for (auto& f : fields) {
    names.emplace_back(f.name);
    kinds.push_back(f.type->kind);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"count", "ratio", "label", "place", "favourite", "basket",
                                             "shared", "other"}));
  EXPECT_EQ(kinds, (std::vector<FieldKind>{FieldKind::Int, FieldKind::Float, FieldKind::String,
                                           FieldKind::Vec3, FieldKind::Enum, FieldKind::Struct,
                                           FieldKind::Shared, FieldKind::Object}));
  EXPECT_EQ(fields[4].type->enumEntries.size(), 3u);
  // The type name carries its namespace, so moving Basket out of the anonymous namespace changes
  // this text.
  EXPECT_EQ(fields[5].type->name, "(anonymous namespace)::Basket");
}

TEST(Reflection, ObjectFieldsAcceptOnlyTheirType) {
  Holder h, target;
  Object plain;
  auto fields = CollectFields(h);
  const TypeInfo& other = *fields.back().type;
  EXPECT_TRUE(other.accepts(&target));
  EXPECT_FALSE(other.accepts(&plain));
  // The slot's `value` leads back to the field inside `h`, so setting through it changes `h`
  // itself.
  other.setObject(fields.back().value, &target);
  EXPECT_EQ(h.other, &target);
}

TEST(Reflection, CopyFieldsCopiesDeeplyAndRemapsReferences) {
  Holder a, b, stand;
  a.count = 9;
  a.label = "copied";
  a.favourite = Fruit::plum;
  a.basket.weights = {{Fruit::pear, 2.5f}};
  a.basket.order = {Fruit::plum, Fruit::apple};
  a.shared = std::make_shared<Basket>();
  a.shared->order = {Fruit::pear};
  a.other = &a;
  // The destination comes first, the source second. The callback is given the object a reference
  // points to and returns the one to store: `a.other` is `&a`, so `b.other` becomes `&stand`.
  // Other objects are returned unchanged.
  CopyFields(b, a, [&](Object* o) -> Object* { return o == &a ? &stand : o; });
  EXPECT_EQ(b.count, 9);
  EXPECT_EQ(b.label, "copied");
  EXPECT_EQ(b.favourite, Fruit::plum);
  EXPECT_EQ(b.basket.weights.at(Fruit::pear), 2.5f);
  EXPECT_EQ(b.basket.order, a.basket.order);
  ASSERT_TRUE(b.shared);
  // The copy gets a Basket of its own with equal contents, so a later change to one does not show
  // in the other.
  EXPECT_NE(b.shared, a.shared);
  EXPECT_EQ(b.shared->order, std::vector<Fruit>{Fruit::pear});
  EXPECT_EQ(b.other, &stand);
}

TEST(Random, RangesAndSeeds) {
  Random a(7), b(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "same seed, same run";
  Random r(1);
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 10000; ++i) {
    int v = r.Range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5) << "the integer range excludes its maximum";
    // Range(2, 5) can give 2, 3 or 4, so 4 is the largest value to look for; both ends must turn
    // up within the 10000 draws.
    sawMin |= v == 2;
    sawMax |= v == 4;
    float f = r.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    // Bounds given in reverse still give a value between them, here from 1 to 3.
    float reversed = r.Range(3.0f, 1.0f);
    ASSERT_GE(reversed, 1.0f);
    ASSERT_LE(reversed, 3.0f);
  }
  EXPECT_TRUE(sawMin && sawMax);
  EXPECT_EQ(r.Range(4, 4), 4) << "an empty integer range gives its minimum";
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
