// How an animator poses a model: walking swings limbs in turn, a cut swings the right arm once,
// frost fades in and out.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/graphics/Animator.h"
#include "engine/render/ModelPose.h"

namespace {

// Feeds an Animator's parameters into a PoseState and checks the limb angles, body bob, tint and
// part matrices that come out. The "Speed" float drives the walk, the "Cut" trigger a single arm
// swing and the "Freezed" flag the frost. A parameter changes the pose only through Advance, so
// tests set it, call Run and then read. Run never ticks the engine: time passes for the pose
// alone. The engine is declared before the animator, which is a reference into its scene.
struct PoseScene {
  Engine engine;
  Animator& animator = engine.scene().CreateObject("Player").AddComponent<Animator>();
  PoseState pose;

  void Run(float seconds, float step = 1.0f / 60.0f) {
    // The small slack absorbs float rounding: sixty steps of 1/60 may add up to just under 1.0,
    // which would otherwise run one step too many.
    for (float t = 0.0f; t < seconds - 1e-6f; t += step) pose.Advance(animator, step);
  }
};

TEST(ModelPose, StandingStillHoldsTheRestPose) {
  PoseScene s;
  s.Run(1.0f);
  for (PartPose p : {PartPose::None, PartPose::LeftLeg, PartPose::RightLeg, PartPose::LeftArm, PartPose::RightArm})
    EXPECT_EQ(s.pose.SwingDegrees(p), 0.0f) << EnumName(p);
  EXPECT_EQ(s.pose.BodyOffset(), glm::mat4(1.0f));
  ModelPart part{.position = glm::vec3(1, 2, 3), .scale = glm::vec3(2)};
  // Exact equality holds because a limb at rest adds no rotation at all to the part's own
  // placement.
  EXPECT_EQ(s.pose.PartMatrix(part), PartPlacement(part));
}

TEST(ModelPose, WalkingSwingsOppositeLimbsAndBobs) {
  PoseScene s;
  s.animator.SetFloat("Speed", 1.0f);
  float maxLeg = 0.0f, maxBob = 0.0f;
  for (int i = 0; i < 60; ++i) {
    s.Run(1.0f / 60.0f);
    float left = s.pose.SwingDegrees(PartPose::LeftLeg), right = s.pose.SwingDegrees(PartPose::RightLeg);
    EXPECT_FLOAT_EQ(left, -right) << "legs step in turn";
    // The full swings are in the ratio 22 to 32, so a left leg at 16 degrees puts the left arm at
    // -11.
    EXPECT_FLOAT_EQ(s.pose.SwingDegrees(PartPose::LeftArm), -left * 22.0f / 32.0f) << "an arm swings against its leg";
    // The largest values over a second are kept, since a single frame may catch the legs as they
    // pass each other at 0.
    maxLeg = std::max(maxLeg, std::abs(left));
    maxBob = std::max(maxBob, s.pose.BodyOffset()[3].y);
  }
  EXPECT_GT(maxLeg, 20.0f);
  EXPECT_GT(maxBob, 0.02f);

  s.animator.SetFloat("Speed", 0.0f);
  s.Run(1.0f);
  EXPECT_NEAR(s.pose.SwingDegrees(PartPose::LeftLeg), 0.0f, 0.1f) << "stopping settles the legs";
}

TEST(ModelPose, ALimbTurnsAboutItsPivot) {
  PoseScene s;
  s.animator.SetFloat("Speed", 1.0f);
  // The leg is 0.8 tall with its centre at height 0.4, so it reaches from 0 to 0.8 and the pivot
  // lies at its top.
  ModelPart leg{.position = glm::vec3(0.2f, 0.4f, 0), .scale = glm::vec3(0.2f, 0.8f, 0.2f),
                .pose = PartPose::LeftLeg, .pivot = glm::vec3(0.2f, 0.8f, 0)};
  s.Run(0.2f);
  // Makes sure the leg is clearly turned: an unturned leg would pass the hip check whatever its
  // pivot.
  ASSERT_GT(std::abs(s.pose.SwingDegrees(PartPose::LeftLeg)), 5.0f);
  glm::mat4 m = s.pose.PartMatrix(leg);
  // A unit part spans -0.5 to 0.5, so this point lands at 0.4 + 0.5 * 0.8 = 0.8, the height of the
  // pivot.
  glm::vec3 hip = glm::vec3(m * glm::vec4(0, 0.5f, 0, 1));  // the top of the unit part
  EXPECT_NEAR(glm::distance(hip, leg.pivot), 0.0f, 1e-4f) << "the hip stays put";
  glm::vec3 foot = glm::vec3(m * glm::vec4(0, -0.5f, 0, 1));
  EXPECT_GT(std::abs(foot.z), 0.05f) << "the foot swings forward or back";
  EXPECT_NEAR(foot.x, 0.2f, 1e-4f) << "about the model's X axis only";
}

TEST(ModelPose, ACutSwingsTheRightArmOnceAndConsumesTheTrigger) {
  PoseScene s;
  s.animator.SetTrigger("Cut");
  s.Run(1.0f / 60.0f);
  // ConsumeTrigger reports whether the trigger was still set; it is false because Advance has
  // already taken it.
  EXPECT_FALSE(s.animator.ConsumeTrigger("Cut")) << "the renderer consumed it";
  ModelPart axe{.position = glm::vec3(0.3f, 0.6f, 0.3f), .pose = PartPose::RightArm, .pivot = glm::vec3(0.3f, 1.2f, 0)};
  float most = 0.0f;
  for (float t = 0.0f; t < kCutSwingSeconds; t += 1.0f / 60.0f) {
    // Each angle is read before the next step, so the swing is sampled through its whole length
    // and the peak is not missed.
    most = std::max(most, std::abs(s.pose.SwingDegrees(PartPose::RightArm)));
    s.Run(1.0f / 60.0f);
  }
  EXPECT_GT(most, 60.0f);
  EXPECT_EQ(s.pose.SwingDegrees(PartPose::LeftArm), 0.0f) << "only the right arm chops";
  // Steps of 1/60 need not land on the exact end of the swing, so a little extra time carries the
  // pose past it.
  s.Run(0.1f);
  EXPECT_EQ(s.pose.SwingDegrees(PartPose::RightArm), 0.0f) << "the swing ends at rest";
  EXPECT_EQ(s.pose.PartMatrix(axe), PartPlacement(axe));
}

TEST(ModelPose, FrostTintsWhileFrozenAndFadesAfter) {
  PoseScene s;
  const glm::vec4 red(0.9f, 0.1f, 0.1f, 0.5f);
  EXPECT_EQ(s.pose.Tint(red), red);
  s.animator.SetBool("Freezed", true);
  s.Run(2.0f);
  glm::vec4 frozen = s.pose.Tint(red);
  // Blue starts at 0.1, so passing 0.5 shows a strong shift, while alpha stays at exactly 0.5.
  EXPECT_GT(frozen.z, 0.5f) << "frosted towards ice blue";
  EXPECT_EQ(frozen.w, red.w) << "the frost keeps the part's transparency";
  s.animator.SetBool("Freezed", false);
  s.Run(3.0f);
  // The frost fades over time, so the colour is compared with a tolerance after three seconds.
  EXPECT_NEAR(s.pose.Tint(red).z, red.z, 0.01f);
}

TEST(ModelPose, TheAnimatorsSpeedScalesTime) {
  PoseScene s;
  Animator& fast = s.engine.scene().CreateObject("Fast").AddComponent<Animator>();
  fast.speed = 2.0f;
  fast.SetFloat("Speed", 1.0f);
  s.animator.SetFloat("Speed", 1.0f);
  PoseState fastPose;
  // Fifteen frames at double speed cover 15 / 60 * 2 = 0.5 seconds of animation, the same as the
  // thirty normal frames below.
  for (int i = 0; i < 15; ++i) fastPose.Advance(fast, 1.0f / 60.0f);
  s.Run(0.5f);
  EXPECT_NEAR(fastPose.walkPhase, s.pose.walkPhase, 1e-3f);
}

}  // namespace

#endif
