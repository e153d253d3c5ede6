/*
 * Checks the fitting of a sun shadow box through its answers and its matrix. Fit takes a view
 * sphere, a sun direction and a map size, and returns true when it made the box again, false when
 * it kept the old one. The first test reads that answer; the second projects world points through
 * viewProjection to check coverage and texel alignment.
 */
#include "engine/render/ShadowBox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantor {
namespace {

const Vec3 kSun = math::Normalize(Vec3(0.3f, -1.0f, 0.4f));

Vec3 Projected(const ShadowBox& box, const Vec3& world) {
  const Vec4 p = box.viewProjection() * Vec4(world, 1.0f);
  return Vec3(p) / p.w;
}

TEST(ShadowBox, IsKeptWhileTheViewStaysInsideAndMadeAgainWhenAnythingChanges) {
  ShadowBox box;
  EXPECT_TRUE(box.Fit({0, 0, 0}, 100.0f, kSun, 1024));
  EXPECT_FALSE(box.Fit({0, 0, 0}, 100.0f, kSun, 1024));
  EXPECT_FALSE(box.Fit({3, 0, 1}, 100.0f, kSun, 1024)) << "within the slack";
  struct Case {
    const char* what;
    Vec3 center;
    float radius;
    Vec3 sun;
    int resolution;
  };
  for (const Case& c : {Case{"the view moved on", {6, 0, 0}, 100.0f, kSun, 1024},
                        Case{"the view grew", {0, 0, 0}, 120.0f, kSun, 1024},
                        Case{"the view shrank", {0, 0, 0}, 60.0f, kSun, 1024},
                        Case{"the sun turned", {0, 0, 0}, 100.0f, math::Normalize(Vec3(0, -1, 0.1f)), 1024},
                        Case{"another map size", {0, 0, 0}, 100.0f, kSun, 2048}}) {
    // A new box per case, because a refit replaces what the next call is compared with; a shared
    // box would test a case against the one before it.
    ShadowBox fresh;
    ASSERT_TRUE(fresh.Fit({0, 0, 0}, 100.0f, kSun, 1024));
    EXPECT_TRUE(fresh.Fit(c.center, c.radius, c.sun, c.resolution)) << c.what;
  }
  box.Invalidate();
  EXPECT_TRUE(box.Fit({0, 0, 0}, 100.0f, kSun, 1024));
}

TEST(ShadowBox, HoldsTheWholeSphereAndKeepsTheTexelGridInTheWorld) {
  ShadowBox a, b;
  ASSERT_TRUE(a.Fit({0, 0, 0}, 80.0f, kSun, 1024));
  ASSERT_TRUE(b.Fit({17.3f, 0, -41.9f}, 80.0f, kSun, 1024));
  for (const Vec3& d : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1), math::Normalize(Vec3(1, 1, 1))})
    for (float s : {-1.0f, 1.0f}) {
      const Vec3 p = Projected(b, Vec3(17.3f, 0, -41.9f) + d * (80.0f * s));
      EXPECT_LE(std::fabs(p.x), 1.0f);
      EXPECT_LE(std::fabs(p.y), 1.0f);
      EXPECT_GT(p.z, -1.0f);
      EXPECT_LT(p.z, 1.0f);
    }
  // A point of the world falls at the same place within its texel in both boxes, so
  // a shadow's edge does not shift when the box follows the view.
  ASSERT_EQ(a.radius(), b.radius());
  for (const Vec3& world : {Vec3(3.1f, 0.0f, 5.7f), Vec3(-20.4f, 2.0f, 9.9f)}) {
    const Vec3 pa = Projected(a, world), pb = Projected(b, world);
    for (int axis = 0; axis < 2; ++axis) {
      // Clip space spans 2 units over 1024 texels, so a difference of 0.25 is 0.25 * 0.5 * 1024 =
      // 128 texels. A whole number means that the two texel grids line up.
      const float texels = (pa[axis] - pb[axis]) * 0.5f * 1024.0f;
      EXPECT_NEAR(texels, std::round(texels), 0.02f) << axis;
    }
  }
}

}  // namespace
}  // namespace vantor
