// Model: declared in content as a list of primitives; part look-up and the shadow footprint.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/content/Content.h"
#include "engine/graphics/Model.h"
#include "support/ContentFixture.h"
#include "support/Matchers.h"

namespace {

class ModelContentTest : public ContentFolderTest {
 protected:
  // The scene files in these tests name "Model" as a component type, so the types are registered
  // before each test body loads one.
  void SetUp() override { RegisterModelTypes(); }
};

// The four parts each set different optional fields, so the test covers both the values read from
// content and the defaults of fields left out. The colour is given once as a hex string and once
// as an array of numbers.
TEST_F(ModelContentTest, ContentDeclaresPartsWithShapesPlacementAndColours) {
  Write("scenes/tree.json", R"({"objects": [{"name": "Tree", "components": [
    {"type": "Model", "castShadow": false, "parts": [
      {"shape": "Cylinder", "name": "Trunk", "position": [0, 1, 0], "scale": [0.3, 2, 0.3], "color": "#6B4A2B"},
      {"shape": "Cone", "position": [0, 3, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "color": [0.1, 0.4, 0.2, 1]},
      {"shape": "Box", "name": "Arm", "pose": "RightArm", "pivot": [0.3, 1.4, 0], "unlit": true},
      {"shape": "Plane", "surface": "Snow", "scale": [40, 1, 40]}
    ]}]}]})");

  engine.System<Content>().LoadScene("scenes/tree.json");

  GameObject* tree = engine.scene().Find("Tree");
  ASSERT_NE(tree, nullptr);
  Model* model = tree->GetComponent<Model>();
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->castShadow);
  EXPECT_TRUE(model->visible);
  // The checks below index parts 0 to 3, so a wrong count must stop the test here.
  ASSERT_EQ(model->parts.size(), 4u);
  const ModelPart& trunk = model->parts[0];
  EXPECT_EQ(trunk.shape, PrimitiveShape::Cylinder);
  EXPECT_EQ(trunk.position, glm::vec3(0, 1, 0));
  EXPECT_EQ(trunk.scale, glm::vec3(0.3f, 2, 0.3f));
  EXPECT_THAT(trunk.color, ColorNear(RgbColor(0x6B4A2B), 1e-4f));
  EXPECT_EQ(model->parts[1].shape, PrimitiveShape::Cone);
  // Content gives rotations as Euler angles in degrees. Turning the stored rotation back into
  // degrees brings rounding, hence the tolerance.
  EXPECT_NEAR(ToEulerDegrees(model->parts[1].rotation).y, 90.0f, 1e-3f);
  EXPECT_EQ(model->parts[2].pose, PartPose::RightArm);
  EXPECT_EQ(model->parts[2].pivot, glm::vec3(0.3f, 1.4f, 0));
  EXPECT_TRUE(model->parts[2].unlit);
  EXPECT_EQ(model->parts[3].surface, PartSurface::Snow);
  // The trunk names no surface in its JSON, so this is the default.
  EXPECT_EQ(model->parts[0].surface, PartSurface::Plain);
  // Comparing addresses shows that FindPart returns a pointer to the element inside parts, not to
  // a copy. A name that no part has gives null.
  EXPECT_EQ(model->FindPart("Arm"), &model->parts[2]);
  EXPECT_EQ(model->FindPart("Leaf"), nullptr);
}

// The load must throw, the message must name the offending field, and the object that held the bad
// part must not be left in the scene.
TEST_F(ModelContentTest, AnUnknownShapeIsAContentError) {
  Write("scenes/bad.json", R"({"objects": [{"name": "Rock", "components": [
    {"type": "Model", "parts": [{"shape": "Pyramid"}]}]}]})");
  try {
    engine.System<Content>().LoadScene("scenes/bad.json");
    // FAIL records the failure and returns from the test, so the handler below only sees what
    // LoadScene throws.
    FAIL() << "a shape that does not exist must not load";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("shape"), std::string::npos) << e.what();
  }
  EXPECT_EQ(engine.scene().Find("Rock"), nullptr);
}

// The radius is measured on the ground plane, from the model's origin to the farthest point of the
// parts that count. Parts are added and hidden one at a time, and with no parts the radius is 0.
TEST(Model, FootprintCoversRotatedAndOffsetParts) {
  Engine engine;
  Model& model = engine.scene().CreateObject("Cart").AddComponent<Model>();
  EXPECT_EQ(model.FootprintRadius(), 0.0f);

  // The box reaches 1 along X and 1 along Z from its centre, so its corner lies sqrt(1 + 1), about
  // 1.41, away. Its height plays no part.
  model.parts.push_back({.shape = PrimitiveShape::Box, .scale = glm::vec3(2, 1, 2)});
  EXPECT_NEAR(model.FootprintRadius(), std::sqrt(2.0f), 1e-4f);

  ModelPart wheel{.shape = PrimitiveShape::Cylinder, .position = glm::vec3(3, 0, 0),
                  .rotation = EulerDegrees(0, 0, 90), .scale = glm::vec3(1, 0.2f, 1)};
  // The farther part decides, not a sum: the wheel gives sqrt(9.61 + 0.25), about 3.14, against
  // 1.41 for the box.
  model.parts.push_back(wheel);
  // Turned about Z, the wheel's thickness (0.2) lies along X: it reaches x = 3.1, with z up to
  // its radius, 0.5.
  EXPECT_NEAR(model.FootprintRadius(), std::sqrt(3.1f * 3.1f + 0.25f), 1e-3f);

  // The wheel stays in the list but stops counting, so the radius falls back to the box's 1.41.
  model.parts.back().visible = false;
  EXPECT_NEAR(model.FootprintRadius(), std::sqrt(2.0f), 1e-4f) << "hidden parts cast no shadow";

  // A plane scaled by 100 would dwarf the box if it counted, so an unchanged 1.41 shows that it is
  // skipped.
  model.parts.push_back({.shape = PrimitiveShape::Plane, .scale = glm::vec3(100, 1, 100), .surface = PartSurface::Snow});
  EXPECT_NEAR(model.FootprintRadius(), std::sqrt(2.0f), 1e-4f) << "a snowy ground is not under the model's shadow";
}

}  // namespace
