// The animator's parameter store: values game code sets and the renderer reads, and triggers
// that stay set until consumed.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/GraphicsTypes.h"

namespace {

TEST(AnimatorTriggers, StaySetAcrossFramesUntilConsumedOnce) {
  Engine engine;
  Animator& anim = engine.scene().CreateObject("Player").AddComponent<Animator>();

  anim.SetTrigger("Cut");
  anim.SetTrigger("Cut");  // set twice before the renderer looks: one swing
  engine.Tick(1 / 60.0f);
  engine.Tick(1 / 60.0f);
  EXPECT_FALSE(anim.ConsumeTrigger("Other"));
  EXPECT_TRUE(anim.ConsumeTrigger("Cut"));
  EXPECT_FALSE(anim.ConsumeTrigger("Cut"));

  anim.SetTrigger("Cut");
  anim.ResetTrigger("Cut");
  EXPECT_FALSE(anim.ConsumeTrigger("Cut"));
}

TEST(AnimatorParameters, ReadBackWhatWasSetAndDefaultToZero) {
  Engine engine;
  Animator& anim = engine.scene().CreateObject("Worker").AddComponent<Animator>();
  EXPECT_FLOAT_EQ(anim.GetFloat("Speed"), 0.0f);
  EXPECT_FALSE(anim.GetBool("Freezed"));

  anim.SetFloat("Speed", 0.5f);
  anim.SetBool("Freezed", true);
  anim.Play("Idle");
  EXPECT_FLOAT_EQ(anim.GetFloat("Speed"), 0.5f);
  EXPECT_TRUE(anim.GetBool("Freezed"));
  // Floats, bools and triggers are separate: one name does not leak into another kind.
  EXPECT_FALSE(anim.GetBool("Speed"));
  EXPECT_FALSE(anim.ConsumeTrigger("Freezed"));
  EXPECT_EQ(anim.stateName(), "Idle");
}

TEST(AnimatorParameters, AreCopiedWithTheObjectButPendingTriggersAreNot) {
  RegisterGraphicsTypes();  // Instantiate copies registered classes
  Engine engine;
  Animator& anim = engine.scene().CreateObject("Worker").AddComponent<Animator>();
  anim.speed = 2.0f;
  anim.SetFloat("Speed", 0.25f);
  anim.SetTrigger("Cut");

  Animator& copy = engine.Instantiate(anim);
  EXPECT_FLOAT_EQ(copy.speed, 2.0f);
  EXPECT_FLOAT_EQ(copy.GetFloat("Speed"), 0.25f);
  EXPECT_FALSE(copy.ConsumeTrigger("Cut"));
  EXPECT_TRUE(anim.ConsumeTrigger("Cut"));
}

}  // namespace
