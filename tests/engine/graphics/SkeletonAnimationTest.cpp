// The character's clips as the animator blends them: idle, walk and run by "Speed", the strike
// whose first frame is the blow the harvester deals in the frame it sets "Cut", and the shiver
// while "Freezed".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/ModelLibrary.h"
#include "engine/graphics/SkeletonAnimation.h"
#include "support/ContentFixture.h"

namespace {

constexpr float kDt = 1 / 60.0f;

class CharacterClips : public ShippedContentTest {
 protected:
  const ModelFile& file = engine.System<ModelLibrary>().Load("models/Character.glb");
  Animator& animator = engine.scene().CreateObject("Player").AddComponent<Animator>();
  SkeletonAnimation skeleton{file};

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) skeleton.Advance(animator, false, false, kDt);
  }
  int Node(const char* name) const { return file.FindNode(name); }
  // How far a node is turned from its rest, in degrees.
  float TurnDegrees(const char* name) const {
    const int n = Node(name);
    const glm::quat rest = file.nodes[static_cast<size_t>(n)].rotation;
    const glm::quat now = skeleton.pose()[static_cast<size_t>(n)].rotation;
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(rest, now)))));
  }
  // The axe's blade (the centre of the Axe_0 vertices) where the skin puts it, in the model's frame.
  glm::vec3 Blade() const {
    const ModelMesh& axe = file.meshes[static_cast<size_t>(file.nodes[static_cast<size_t>(Node("Axe_0"))].mesh)];
    const std::vector<glm::mat4> joints = skeleton.JointMatrices(0);
    glm::vec3 sum(0.0f);
    for (const ModelVertex& v : axe.vertices) sum += glm::vec3(joints[static_cast<size_t>(v.joints.x)] * glm::vec4(v.position, 1.0f));
    return sum / static_cast<float>(axe.vertices.size());
  }
  // The largest swing of a leg over one second.
  float LegSwing() {
    float most = 0.0f;
    for (float t = 0; t < 1.0f; t += kDt) {
      skeleton.Advance(animator, false, false, kDt);
      most = std::max(most, TurnDegrees("Leg.L"));
    }
    return most;
  }
};

TEST_F(CharacterClips, SpeedBlendsIdleIntoWalkIntoRunAndTheLegsSwingFurther) {
  Run(1.0f);
  EXPECT_NEAR(skeleton.Weight("Idle"), 1.0f, 0.01f);
  const float standing = LegSwing();

  animator.SetFloat("Speed", 0.5f);
  Run(1.0f);
  EXPECT_NEAR(skeleton.Weight("Walk"), 1.0f, 0.02f);
  EXPECT_NEAR(skeleton.Weight("Idle"), 0.0f, 0.02f);
  const float walking = LegSwing();

  animator.SetFloat("Speed", 0.75f);  // half way between a walk and a run: both, in equal parts
  Run(1.0f);
  EXPECT_NEAR(skeleton.Weight("Walk"), 0.5f, 0.03f);
  EXPECT_NEAR(skeleton.Weight("Run"), 0.5f, 0.03f);

  animator.SetFloat("Speed", 1.0f);
  Run(1.0f);
  EXPECT_NEAR(skeleton.Weight("Run"), 1.0f, 0.02f);
  const float running = LegSwing();

  EXPECT_LT(standing, 3.0f);
  EXPECT_GT(walking, 20.0f);
  EXPECT_GT(running, walking + 10.0f);
}

TEST_F(CharacterClips, TheStrikeLandsInTheFrameOfTheBlowAndLeavesTheLegsWalking) {
  animator.SetFloat("Speed", 0.5f);
  Run(1.0f);
  const glm::vec3 before = Blade();
  // HarvesterComponent sets "Cut" in the frame it deals the blow; the renderer passes it on in that frame.
  skeleton.Advance(animator, true, false, kDt);
  const glm::vec3 hit = Blade();
  EXPECT_GT(hit.z, before.z + 0.15f) << "the blade is out in front, in the target";
  EXPECT_LT(hit.y, 1.6f) << "at the height of a trunk or a rock";
  float legsMoved = 0.0f, lastLeg = TurnDegrees("Leg.L");
  for (float t = kDt; t < 1.0f; t += kDt) {
    skeleton.Advance(animator, false, false, kDt);
    EXPECT_GT(Blade().y, hit.y) << "the blow is the bottom of the swing; " << t << " s later the blade is higher";
    legsMoved = std::max(legsMoved, std::abs(TurnDegrees("Leg.L") - lastLeg));
    lastLeg = TurnDegrees("Leg.L");
  }
  EXPECT_GT(legsMoved, 0.5f) << "the strike moves the arms only";
  EXPECT_GT(Blade().y, hit.y + 0.5f) << "it ends raised for the next blow";
  Run(kStrikeHoldSeconds + 0.5f);
  EXPECT_NEAR(skeleton.Weight("Strike"), 0.0f, 1e-3f) << "with no further blow it fades out";
}

TEST_F(CharacterClips, FrozenItShiversAndStopsWhenWarm) {
  Run(0.5f);
  EXPECT_EQ(skeleton.Weight("Shiver"), 0.0f);
  animator.SetBool("Freezed", true);
  Run(0.3f);
  EXPECT_EQ(skeleton.Weight("Shiver"), 1.0f);
  float low = 1e9f, high = -1e9f;
  for (float t = 0; t < 0.4f; t += kDt) {
    skeleton.Advance(animator, false, false, kDt);
    low = std::min(low, TurnDegrees("Spine"));
    high = std::max(high, TurnDegrees("Spine"));
  }
  EXPECT_GT(high - low, 0.5f) << "the body trembles";
  EXPECT_GT(TurnDegrees("Arm.L"), 20.0f) << "arms hug the chest";
  animator.SetBool("Freezed", false);
  Run(0.3f);
  EXPECT_EQ(skeleton.Weight("Shiver"), 0.0f);
}

TEST_F(CharacterClips, ALevelUpCelebratesOnceAndACarryHoldsWhileTheBagIsFull) {
  skeleton.Advance(animator, false, true, kDt);
  Run(0.4f);
  EXPECT_GT(skeleton.Weight("Celebrate"), 0.9f);
  EXPECT_GT(TurnDegrees("Arm.R"), 90.0f) << "arms up";
  Run(1.2f);
  EXPECT_EQ(skeleton.Weight("Celebrate"), 0.0f);
  animator.SetBool("Carry", true);
  Run(0.5f);
  EXPECT_EQ(skeleton.Weight("Carry"), 1.0f);
}

}  // namespace
