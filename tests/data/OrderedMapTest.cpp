// OrderedMap: lookups by key, enumeration in insertion order through erases, and duplicate
// keys refused without losing the first entry.
#include "data/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> Keys(const OrderedMap<int, std::string>& map) {
  std::vector<int> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

}  // namespace

TEST(OrderedMapTest, EnumeratesInInsertionOrderAcrossErases) {
  OrderedMap<int, std::string> map;
  for (int key : {50, 10, 40, 20, 30}) map.emplace(key, std::to_string(key));
  EXPECT_EQ(Keys(map), (std::vector<int>{50, 10, 40, 20, 30}));

  EXPECT_EQ(map.erase(10), 1u);
  EXPECT_EQ(map.erase(10), 0u) << "already gone";
  EXPECT_EQ(Keys(map), (std::vector<int>{50, 40, 20, 30}));
  // The entries after the erased one moved: their lookups must still land on them.
  EXPECT_EQ(map.at(30), "30");
  EXPECT_EQ(map.find(20)->second, "20");

  map.emplace(10, "again");
  EXPECT_EQ(Keys(map), (std::vector<int>{50, 40, 20, 30, 10})) << "a re-added key goes last";
}

TEST(OrderedMapTest, DuplicateKeyIsRefusedAndKeepsTheFirstValue) {
  OrderedMap<int, std::string> map;
  EXPECT_TRUE(map.emplace(1, "first").second);
  auto [it, added] = map.emplace(1, "second");
  EXPECT_FALSE(added);
  EXPECT_EQ(it->second, "first");
  EXPECT_EQ(map.size(), 1u);
}

TEST(OrderedMapTest, MissingKeys) {
  OrderedMap<int, std::string> map;
  EXPECT_EQ(map.find(3), map.end());
  EXPECT_FALSE(map.contains(3));
  EXPECT_THROW(map.at(3), std::out_of_range);
  map[3] += "made";
  EXPECT_EQ(map.at(3), "made") << "operator[] adds a default value";
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_FALSE(map.contains(3));
}
