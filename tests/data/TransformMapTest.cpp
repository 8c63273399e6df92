// TransformMap: the world's lookups by transform never hand out a destroyed component.
#include "data/TransformMap.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

// The component carries no data, because the checks compare only the addresses the map hands back.
struct Node : Component {};

TEST(TransformMap, AStaleEntryReadsAbsentAndGivesWayToANewComponent) {
  Engine engine;
  GameObject& g = engine.scene().CreateObject("Node");
  auto& first = g.AddComponent<Node>();
  TransformMap<Node> map;
  ASSERT_TRUE(map.Add(g.transform(), first));
  EXPECT_EQ(map.Find(&g.transform()), &first);

  // Both components sit on the same object and so share one transform, the map's key. That makes
  // the second Add collide with the first.
  auto& second = g.AddComponent<Node>();
  EXPECT_FALSE(map.Add(g.transform(), second)) << "a live entry keeps its key";
  EXPECT_FALSE(map.Remove(&g.transform(), &second)) << "only the listed component takes its entry out";

  engine.DestroyImmediate(first);
  EXPECT_EQ(map.Find(&g.transform()), nullptr) << "the entry of a destroyed component is stale";
  EXPECT_TRUE(map.Add(g.transform(), second)) << "a stale entry is replaced";
  EXPECT_EQ(map.Find(&g.transform()), &second);
  EXPECT_EQ(map.size(), 1u);
  // With only the key given, Remove takes out the entry listed under it, whichever component that
  // is.
  EXPECT_TRUE(map.Remove(&g.transform()));
  EXPECT_TRUE(map.empty());
}

}  // namespace
