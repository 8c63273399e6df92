/*
 * Checks the easing curves against a table with one value per curve, taken halfway through. Both
 * tests walk that table: the first checks the start, the middle and the end of each curve, the
 * second what happens before and after.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace {
struct EaseCase {
  EaseType ease;
  float atHalf;
};

// Reference values of the standard curves at t = 0.5.
const EaseCase kCases[] = {
    {EaseType::Linear, 0.5f},          {EaseType::InSine, 0.2928932f},    {EaseType::OutSine, 0.7071068f},
    {EaseType::InOutSine, 0.5f},       {EaseType::InQuad, 0.25f},         {EaseType::OutQuad, 0.75f},
    {EaseType::InOutQuad, 0.5f},       {EaseType::InCubic, 0.125f},       {EaseType::OutCubic, 0.875f},
    {EaseType::InOutCubic, 0.5f},      {EaseType::InQuart, 0.0625f},      {EaseType::OutQuart, 0.9375f},
    {EaseType::InOutQuart, 0.5f},      {EaseType::InExpo, 0.03125f},      {EaseType::OutExpo, 0.96875f},
    {EaseType::InOutExpo, 0.5f},       {EaseType::InCirc, 0.1339746f},    {EaseType::OutCirc, 0.8660254f},
    {EaseType::InOutCirc, 0.5f},       {EaseType::InBack, -0.0876975f},   {EaseType::OutBack, 1.0876975f},
    {EaseType::InOutBack, 0.5f},       {EaseType::InElastic, -0.015625f}, {EaseType::OutElastic, 1.015625f},
    {EaseType::InOutElastic, 0.5f},    {EaseType::InBounce, 0.234375f},   {EaseType::OutBounce, 0.765625f},
    {EaseType::InOutBounce, 0.5f},
};
}  // namespace

TEST(Ease, EveryCurveRunsFromZeroToOneThroughItsReferenceMidpoint) {
  // A curve added to the enum without a row in the table fails here, before the loop could pass it
  // over.
  EXPECT_EQ(std::size(kCases), EnumEntries<EaseType>().size()) << "a curve without a reference value";
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(EnumName(c.ease));
    // The ends are compared exactly and only the middle has a tolerance, so a tween starts and
    // lands on its values without an error left over.
    EXPECT_EQ(Ease(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(Ease(c.ease, 0.5f), c.atHalf, 1e-5f);
    EXPECT_EQ(Ease(c.ease, 1.0f), 1.0f);
  }
}

TEST(Ease, ProgressOutsideTheTweenIsClamped) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(EnumName(c.ease));
    // The progress is clamped, not the result: OutBack still gives about 1.088 at 0.5, but exactly
    // 1 at 1.5.
    EXPECT_EQ(Ease(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Ease(c.ease, 1.5f), 1.0f);
  }
}
