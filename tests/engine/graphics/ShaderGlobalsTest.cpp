// Global shader values: what campfires publish for the ground shader.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/graphics/ShaderGlobals.h"

namespace {

TEST(ShaderGlobals, KeepsVectorsAndFloatsByNameForTheRenderer) {
  Engine engine;
  auto& globals = engine.System<ShaderGlobals>();
  EXPECT_FALSE(globals.Has("_ObjPos1"));
  EXPECT_EQ(globals.GetVector("_ObjPos1"), glm::vec4(0.0f));
  EXPECT_FLOAT_EQ(globals.GetFloat("_Radius1"), 0.0f);

  for (int number = 0; number < 2; ++number) {
    std::string suffix = std::to_string(number + 1);
    globals.SetVector("_ObjPos" + suffix, {number * 10.0f, 0, 5, 0});
    globals.SetFloat("_Radius" + suffix, 0.0f);
  }
  globals.SetFloat("_Radius2", 7.5f);  // a campfire that grew republishes its radius

  EXPECT_TRUE(globals.Has("_ObjPos2"));
  EXPECT_TRUE(globals.Has("_Radius1"));
  EXPECT_EQ(globals.GetVector("_ObjPos2"), glm::vec4(10, 0, 5, 0));
  EXPECT_FLOAT_EQ(globals.GetFloat("_Radius2"), 7.5f);
  // A float and a vector of one name do not overwrite each other.
  EXPECT_EQ(globals.GetVector("_Radius2"), glm::vec4(0.0f));

  ASSERT_EQ(globals.vectors().size(), 2u);
  ASSERT_EQ(globals.floats().size(), 2u);
  EXPECT_EQ(globals.vectors().begin()->first, "_ObjPos1");
  EXPECT_FLOAT_EQ(globals.floats().at("_Radius1"), 0.0f);
}

}  // namespace
