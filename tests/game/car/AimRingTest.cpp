/*
 * Checks the dashed ring mesh that an AimRing builds: where its vertices lie, when it is rebuilt,
 * and how large it may get for odd parameters. Each test makes a Ring, whose constructor leaves a
 * finished mesh behind, so vertices can be read before a frame is stepped.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/AimRing.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

struct Ring {
  testing::TestWorld tw;
  AimRing* ring;
  explicit Ring(const std::function<void(AimRing&)>& setUp = {}) {
    BuildScope scope(tw.world());
    GameObject* o = tw.Create("Ring");
    o->AddComponent<MeshFilter>();
    o->AddComponent<MeshRenderer>();
    ring = o->AddComponent<AimRing>();
    // Parameters go in while the BuildScope is still open, so the mesh read after construction
    // reflects them.
    if (setUp) setUp(*ring);
  }
  float AngleOf(size_t vertex) const {
    const Vec3 v = ring->mesh->vertices()[vertex];
    float a = glm::degrees(std::atan2(v.z, v.x));
    // Turns atan2's -180 to 180 into 0 to 360. The small tolerance keeps a rounding error just
    // below zero near 0 instead of near 360.
    return a < -1e-3f ? a + 360.0f : a;
  }
};

TEST(AimRing, DefaultRingHasNinetyDashesOfTwoDegrees) {
  Ring r;
  ASSERT_EQ(r.ring->mesh->vertexCount(), 540);
  EXPECT_EQ(r.ring->mesh->triangles().size(), 540u);
  EXPECT_EQ(r.ring->meshFilter->mesh, r.ring->mesh);
  EXPECT_NEAR(r.AngleOf(0), 0.0f, 1e-3f);
  EXPECT_NEAR(r.AngleOf(2), 2.0f, 1e-3f);
  EXPECT_NEAR(r.AngleOf(6), 4.0f, 1e-3f);
  // Six vertices make a dash and dashes start 4 degrees apart, so vertex 534 opens dash 89, at 89
  // * 4 = 356 degrees.
  EXPECT_NEAR(r.AngleOf(534), 356.0f, 1e-3f);
  EXPECT_NEAR(glm::length(r.ring->mesh->vertices()[0]), 20.0f, 1e-4f);
  EXPECT_NEAR(glm::length(r.ring->mesh->vertices()[1]), 21.0f, 1e-4f);
}

TEST(AimRing, RebuildsOnlyOnChangeAndReplacesItsMesh) {
  Ring r;
  r.tw.StepFrames(1);
  const int builds = r.ring->rebuildCount();
  std::weak_ptr<Mesh> old = r.ring->mesh;
  r.ring->Width = 1.0f;
  r.tw.StepFrames(1);
  EXPECT_EQ(r.ring->rebuildCount(), builds);
  r.ring->Width = 2.0f;
  r.ring->RadiusUp = 50.0f;
  r.ring->StripeLength = r.ring->GapLength = 2.0f;
  r.tw.StepFrames(1);
  // Four fields changed value, and each counts as one rebuild even within a single frame.
  EXPECT_EQ(r.ring->rebuildCount(), builds + 4);
  EXPECT_TRUE(old.expired());
  // RadiusUp is a percentage: 20 * 1.5 = 30 inside, plus the width of 2 outside.
  EXPECT_NEAR(glm::length(r.ring->mesh->vertices()[0]), 30.0f, 1e-4f);
  EXPECT_NEAR(glm::length(r.ring->mesh->vertices()[1]), 32.0f, 1e-4f);
}

TEST(AimRing, EveryParameterSetEndsWithABoundedMesh) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float radius, stripe, gap;
    int detail;
    int vertices;  // -1: only bounded
  } cases[] = {
      {"no gaps: a closed band", 20, 1, 0.01f, 180, 180 * 6},
      {"no dashes: nothing", 20, 0.01f, 1, 180, 0},
      {"zero-length dashes and gaps", 20, 0, 0, 180, 0},
      {"huge radius", 1e30f, 1, 1, 180, 0},
      {"infinite radius", inf, 1, 1, 180, 0},
      {"no segments", 20, 1, 1, 0, 0},
      {"negative segments", 20, 1, 1, -5, 0},
      {"absurdly many segments", 20, 1, 1, 2'000'000'000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ring r([&](AimRing& a) {
      a.Radius = c.radius;
      a.StripeLength = c.stripe;
      a.GapLength = c.gap;
      a.Detalisation = c.detail;
    });
    EXPECT_LE(r.ring->mesh->vertexCount(), AimRing::kMaxDetalisation * 6);
    if (c.vertices >= 0) {
      EXPECT_EQ(r.ring->mesh->vertexCount(), c.vertices);
    }
  }
}

}  // namespace
}  // namespace vantor::game
