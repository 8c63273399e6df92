// Merging placed meshes into one draw: where the vertices land, which runs are placed again
// from one frame to the next (a moved, added or removed instance; a new order), and which
// triangles are kept for a camera.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBatch.h"

namespace {

// One triangle in the y = 0 plane, wound to face up (+y), with a vertex colour.
BatchMesh UpTriangle() {
  BatchMesh m;
  const glm::vec3 up(0, 1, 0);
  m.vertices = {{{0, 0, 0}, up, {1, 1, 1, 1}}, {{0, 0, 1}, up, {1, 0.5f, 1, 1}}, {{1, 0, 0}, up, {1, 1, 1, 1}}};
  m.indices = {0, 1, 2};
  return m;
}

PartInstance Placed(const glm::mat4& world, glm::vec4 color = glm::vec4(1.0f), float unlit = 0.0f) {
  PartInstance inst;
  inst.world = world;
  const glm::mat3 n = NormalMatrix(world);
  inst.normal0 = n[0];
  inst.normal1 = n[1];
  inst.normal2 = n[2];
  inst.color = color;
  inst.unlit = unlit;
  return inst;
}

PartInstance At(glm::vec3 position) { return Placed(glm::translate(glm::mat4(1.0f), position)); }

const MeshKey kBox{PrimitiveShape::Box, 0.0f, nullptr};
const MeshKey kCone{PrimitiveShape::Cone, 0.0f, nullptr};

class MeshBatchTest : public ::testing::Test {
 protected:
  BatchMesh triangle = UpTriangle();
  MeshBatch batch;

  // One frame: every run given as (key, instances), in order. Returns End's answer.
  bool Frame(const std::vector<std::pair<MeshKey, std::vector<PartInstance>>>& runs) {
    batch.Begin();
    for (const auto& [key, instances] : runs) batch.Add(key, triangle, instances);
    return batch.End();
  }
};

TEST_F(MeshBatchTest, PlacesEveryInstanceInTheWorldWithItsTintAndIndicesOfItsOwn) {
  const glm::mat4 turnedAndStretched =
      glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), {5, 0, 0}), glm::radians(90.0f), {0, 0, 1}), {2, 1, 1});
  ASSERT_TRUE(Frame({{kBox, {At({0, 0, 0}), Placed(turnedAndStretched, {0.5f, 1, 1, 0.5f}, 1.0f)}}, {kCone, {At({0, 3, 0})}}}));

  const std::vector<BatchVertex>& v = batch.vertices();
  ASSERT_EQ(v.size(), 9u);
  EXPECT_EQ(batch.indices(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(batch.instances(), 3u);
  // The second instance: turned a quarter round z, so the mesh's up points to -x.
  EXPECT_NEAR(glm::distance(v[5].position, glm::vec3(5, 2, 0)), 0.0f, 1e-5f) << "(1, 0, 0) stretched by 2, then turned";
  EXPECT_NEAR(glm::distance(v[3].normal, glm::vec3(-1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(v[3].normal), 1.0f, 1e-5f) << "unit length whatever the scale";
  EXPECT_EQ(v[4].color, glm::vec4(0.5f, 0.5f, 1, 0.5f)) << "the tint times the vertex colour";
  EXPECT_EQ(v[4].unlit, 1.0f);
  EXPECT_EQ(v[0].unlit, 0.0f);
  EXPECT_EQ(v[7].position, glm::vec3(0, 3, 1)) << "the next run after the first's vertices";
}

// The batch keeps what has not changed and places again only what has: a moved instance is drawn
// where it now is, a removed one is gone, and a new order is the new order.
TEST_F(MeshBatchTest, PlacesAgainOnlyTheRunsThatChanged) {
  ASSERT_TRUE(Frame({{kBox, {At({0, 0, 0}), At({2, 0, 0})}}, {kCone, {At({0, 0, 4})}}}));
  EXPECT_EQ(batch.runsPlaced(), 2);

  EXPECT_FALSE(Frame({{kBox, {At({0, 0, 0}), At({2, 0, 0})}}, {kCone, {At({0, 0, 4})}}})) << "the same frame again";
  EXPECT_EQ(batch.runsPlaced(), 0);

  ASSERT_TRUE(Frame({{kBox, {At({0, 0, 0}), At({2, 7, 0})}}, {kCone, {At({0, 0, 4})}}})) << "one box moved up";
  EXPECT_EQ(batch.runsPlaced(), 1) << "the cones kept their vertices";
  EXPECT_EQ(batch.vertices()[3].position, glm::vec3(2, 7, 0)) << "where the box now is";
  EXPECT_EQ(batch.vertices()[6].position, glm::vec3(0, 0, 4));

  ASSERT_TRUE(Frame({{kCone, {At({0, 0, 4})}}})) << "the boxes left the view";
  EXPECT_EQ(batch.runsPlaced(), 0);
  ASSERT_EQ(batch.vertices().size(), 3u);
  EXPECT_EQ(batch.vertices()[0].position, glm::vec3(0, 0, 4));
  EXPECT_EQ(batch.indices(), (std::vector<uint32_t>{0, 1, 2}));

  ASSERT_TRUE(Frame({{kBox, {At({2, 7, 0})}}, {kCone, {At({0, 0, 4})}}})) << "a box came back";
  EXPECT_EQ(batch.runsPlaced(), 1);
  EXPECT_EQ(batch.vertices()[0].position, glm::vec3(2, 7, 0));

  Frame({{kBox, {At({2, 7, 0})}}, {kCone, {At({0, 0, 4})}}});
  ASSERT_TRUE(Frame({{kCone, {At({0, 0, 4})}}, {kBox, {At({2, 7, 0})}}})) << "the same runs in a new order";
  EXPECT_EQ(batch.runsPlaced(), 0);
  EXPECT_EQ(batch.vertices()[0].position, glm::vec3(0, 0, 4));
  EXPECT_EQ(batch.vertices()[3].position, glm::vec3(2, 7, 0));

  Frame({});
  EXPECT_TRUE(batch.vertices().empty());
  EXPECT_TRUE(batch.indices().empty());
  EXPECT_FALSE(Frame({}));
}

// Transparent parts come back to front: one mesh may come several times in a frame, each run
// its own.
TEST_F(MeshBatchTest, AMeshThatComesAgainInAFrameIsARunOfItsOwn) {
  ASSERT_TRUE(Frame({{kBox, {At({0, 0, 9})}}, {kCone, {At({0, 0, 5})}}, {kBox, {At({0, 0, 1})}}}));
  ASSERT_EQ(batch.vertices().size(), 9u);
  EXPECT_EQ(batch.vertices()[0].position.z, 9.0f);
  EXPECT_EQ(batch.vertices()[6].position.z, 1.0f);
  EXPECT_FALSE(Frame({{kBox, {At({0, 0, 9})}}, {kCone, {At({0, 0, 5})}}, {kBox, {At({0, 0, 1})}}}));

  ASSERT_TRUE(Frame({{kBox, {At({0, 0, 9})}}, {kCone, {At({0, 0, 5})}}, {kBox, {At({0, 0, 2})}}}));
  EXPECT_EQ(batch.runsPlaced(), 1) << "only the nearer box moved";
  EXPECT_EQ(batch.vertices()[6].position.z, 2.0f);
}

TEST_F(MeshBatchTest, KeepsTheTrianglesThatMayFaceTheCamera) {
  // Two triangles at the origin: one facing up, one the same turned over (facing down).
  const PartInstance up = At({0, 0, 0});
  const PartInstance down = Placed(glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), {1, 0, 0}));
  ASSERT_TRUE(Frame({{kBox, {up, down}}}));
  const std::vector<uint32_t> upOnly{0, 1, 2}, downOnly{3, 4, 5};

  struct Case {
    const char* name;
    glm::vec4 eye;
    std::vector<uint32_t> kept;
  };
  const std::vector<Case> cases{
      {"from above", {0.3f, 10, 0.3f, 1}, upOnly},
      {"from below", {0.3f, -10, 0.3f, 1}, downOnly},
      {"from far to the side and a little above", {-100, 1, -100, 1}, upOnly},
      {"edge on: left to GL", {-100, 0, 0.3f, 1}, {0, 1, 2, 3, 4, 5}},
      {"orthographic, looking down", {0, 1, 0, 0}, upOnly},
      {"orthographic, looking up", {0.2f, -1, 0.1f, 0}, downOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(batch.FaceCamera(c.eye));
    EXPECT_EQ(batch.facingIndices(), c.kept);
  }
  EXPECT_FALSE(batch.FaceCamera(cases.back().eye)) << "the same camera and batch: nothing to upload";
  EXPECT_FALSE(Frame({{kBox, {up, down}}}));
  EXPECT_FALSE(batch.FaceCamera(cases.back().eye));

  ASSERT_TRUE(Frame({{kBox, {up}}}));
  EXPECT_TRUE(batch.FaceCamera(cases.back().eye)) << "the batch changed";
  EXPECT_TRUE(batch.facingIndices().empty());
}

}  // namespace

#endif
