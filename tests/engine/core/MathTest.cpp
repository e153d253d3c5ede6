/*
 * Pins down the conventions that game code relies on: which way angles turn, the order of Euler
 * axes, how angles wrap, and where factors are clamped. Expected values are worked out by hand or
 * composed from simpler rotations, and compared within small tolerances. The last test covers the
 * random source, whose state is global and is therefore seeded first.
 */
#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"

namespace vantor {
namespace {

void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Rotations, HeadingTurnsForwardTowardRightAndEulerAppliesZThenXThenY) {
  // A positive heading turns +z toward +x, and a positive pitch tips it down toward -y.
  ExpectVec(math::Euler(0, 90, 0) * math::kForward, {1, 0, 0});
  ExpectVec(math::Euler(0, -90, 0) * math::kForward, {-1, 0, 0});
  ExpectVec(math::Euler(90, 0, 0) * math::kForward, {0, -1, 0});
  ExpectVec(math::Euler(0, 0, 90) * math::kRight, {0, 1, 0});
  // z first, then x, then y: equals the composition Ry * Rx * Rz.
  Quat composed = math::AngleAxis(30, math::kUp) * math::AngleAxis(20, math::kRight) * math::AngleAxis(10, math::kForward);
  ExpectVec(math::Euler(20, 30, 10) * Vec3(0.3f, 0.5f, 0.7f), composed * Vec3(0.3f, 0.5f, 0.7f));
}

TEST(Rotations, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vec3 in, out;
  };
  for (Case c : {Case{{0, -90, 0}, {0, 270, 0}}, Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, 0, 0}, {350, 0, 0}},
                 Case{{0, 360, 0}, {0, 0, 0}}, Case{{0, 0, -45}, {0, 0, 315}}, Case{{0, 540, 0}, {0, 180, 0}}}) {
    Vec3 e = math::EulerAngles(math::Euler(c.in));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      float d = std::fabs(e[i] - c.out[i]);
      // An angle near zero may read back just under 360, so a difference of almost a full turn
      // counts as equal too.
      EXPECT_TRUE(d < 1e-2f || std::fabs(d - 360.0f) < 1e-2f) << "axis " << i << " of " << c.in[i];
    }
  }
}

TEST(Rotations, LookRotationPointsForwardAndKeepsUp) {
  Quat q = math::LookRotation({1, 0, 1});
  ExpectVec(q * math::kForward, glm::normalize(Vec3(1, 0, 1)));
  ExpectVec(q * math::kUp, {0, 1, 0});
  EXPECT_NEAR(math::Heading(q), 45.0f, 1e-3f);
  // A zero direction has no heading and falls back to plain forward. Straight up, tested next,
  // runs along the usual up axis and must still give a usable rotation.
  ExpectVec(math::LookRotation({0, 0, 0}) * math::kForward, math::kForward);
  ExpectVec(math::LookRotation({0, 1, 0}) * math::kForward, {0, 1, 0});
}

TEST(Rotations, InterpolationClampsItsFactorAndTakesTheShortWay) {
  Quat a = math::Euler(0, 350, 0), b = math::Euler(0, 10, 0);
  // From 350 to 10 the short way is 20 degrees through 0; the long way would put the midpoint at
  // 180.
  EXPECT_NEAR(math::Angle(math::Lerp(a, b, 0.5f), math::Euler(0, 0, 0)), 0.0f, 1e-2f);
  EXPECT_NEAR(math::Angle(math::Slerp(a, b, 2.0f), b), 0.0f, 1e-2f);
  EXPECT_NEAR(math::Angle(math::Slerp(a, b, -1.0f), a), 0.0f, 1e-2f);
  EXPECT_FLOAT_EQ(math::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
}

TEST(Angles, ShortestArcHelpers) {
  struct Case {
    float a, b, t, lerp, delta;
  };
  // From 350 to 10 the difference is +20, so halfway is 360, not wrapped to 0. From 0 to 190 the
  // short way is -170, and exactly half a turn stays +180.
  for (Case c : {Case{350, 10, 0.5f, 360, 20}, Case{10, 350, 0.5f, 0, -20}, Case{0, 180, 1, 180, 180},
                 Case{0, 190, 1, -170, -170}, Case{90, 90, 0.3f, 90, 0}, Case{0, 90, 2.0f, 90, 90}}) {
    EXPECT_NEAR(math::LerpAngle(c.a, c.b, c.t), c.lerp, 1e-3f) << c.a << "->" << c.b;
    EXPECT_NEAR(math::DeltaAngle(c.a, c.b), c.delta, 1e-3f) << c.a << "->" << c.b;
  }
  EXPECT_FLOAT_EQ(math::NormalizeAngle180(270), -90);
  EXPECT_FLOAT_EQ(math::NormalizeAngle180(-190), 170);
  EXPECT_FLOAT_EQ(math::Wrap360(-30), 330);
}

TEST(Vectors, NormalizeReturnsZeroBelowTheThreshold) {
  // Too short to give a reliable direction, so the result is zero rather than a unit vector.
  ExpectVec(math::Normalize(Vec3(1e-6f, 0, 0)), {0, 0, 0});
  ExpectVec(math::Normalize(Vec3(0, 3, 4)), {0, 0.6f, 0.8f});
  EXPECT_EQ(math::Normalize(Vec2(0, 0)), Vec2(0, 0));
}

TEST(Easing, SmoothStepAndEaseInSine) {
  EXPECT_FLOAT_EQ(math::SmoothStep01(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(math::SmoothStep01(2.0f), 1.0f);
  EXPECT_NEAR(math::EaseInSine(1.0f), 1.0f, 1e-6f);
  // Halfway gives 1 - cos(45 degrees), about 0.293, so the curve starts slowly.
  EXPECT_NEAR(math::EaseInSine(0.5f), 1.0f - std::cos(math::kPi / 4), 1e-6f);
}

TEST(RandomDraws, RangesAndSeeding) {
  Random::InitState(42);
  bool sawLow = false;
  for (int i = 0; i < 5000; ++i) {
    int v = Random::Range(3, 6);
    ASSERT_GE(v, 3);
    // The integer range leaves out its upper end, while the float range may return it. An empty
    // range such as 5 to 5 gives back its bound.
    ASSERT_LT(v, 6);
    sawLow |= v == 3;
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(7);
  int first = Random::Range(0, 1000000);
  // Seeding again with the same number must restart the sequence, whatever was drawn in between.
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000000), first);
}

}  // namespace
}  // namespace vantor
