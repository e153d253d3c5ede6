/*
 * Checks that a curve gives the right value between its keys, at them and beyond them, keeps its
 * keys sorted by time, and can repeat its span.
 */
#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"
#include "engine/core/MathUtil.h"

namespace vantor {
namespace {

TEST(AnimationCurve, EvaluatesKeysEndsAndSegments) {
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  struct Case {
    float t, value;
  };
  // A flat-tangent segment is the smooth step 3t^2 - 2t^3; outside the keys the ends hold.
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, math::SmoothStep01(0.25f)}, Case{0.5f, 0.5f}, Case{1, 1},
                 Case{3, 1}})
    EXPECT_NEAR(ease.Evaluate(c.t), c.value, 1e-5f) << c.t;
  // Rises 8 over 4 units of time from 2, so time 1 gives 2 + 8 * 1/4 = 4.
  AnimationCurve line = AnimationCurve::Linear(0, 2, 4, 10);
  EXPECT_NEAR(line.Evaluate(1), 4, 1e-5f);
  EXPECT_NEAR(line.Evaluate(3), 8, 1e-5f);
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, KeysAddedOutOfOrderAreSortedAndSameTimeReplaces) {
  AnimationCurve c;
  c.AddKey({2, 5});
  c.AddKey({0, 1});
  c.AddKey({1, 3});
  c.AddKey({1, 4});
  // Four additions leave three keys, at times 0, 1 and 2, and the later value 4 wins at time 1.
  ASSERT_EQ(c.keys().size(), 3u);
  EXPECT_EQ(c.keys()[1].value, 4);
  EXPECT_NEAR(c.Evaluate(1), 4, 1e-6f);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

TEST(AnimationCurve, ALoopingCurveRepeatsItsKeyedSpan) {
  AnimationCurve c = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 2.0f);
  c.wrap = CurveWrap::Loop;
  // The span from 1 to 3 is 2 long: 101.5 is 1.5 plus fifty spans and -0.5 is 1.5 less one, so
  // each reads 0.5.
  for (float t : {1.5f, 3.5f, 5.5f, 101.5f, -0.5f}) EXPECT_NEAR(c.Evaluate(t), 0.5f, 1e-4f) << t;
  AnimationCurve single({{2.0f, 7.0f}});
  single.wrap = CurveWrap::Loop;
  EXPECT_EQ(single.Evaluate(9.0f), 7.0f);  // one key: nothing to repeat
}

}  // namespace
}  // namespace vantor
