// Meshes from arrays and the procedural model helpers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vantor {
namespace {

TEST(MeshTest, RejectsIndicesAndAttributesThatDoNotFit) {
  Mesh m("ring");
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  // Three ways not to fit: a count that is no multiple of three, an index past the last vertex
  // (2), and one normal for three vertices.
  EXPECT_THROW(m.SetTriangles({0, 1}), std::invalid_argument);
  EXPECT_THROW(m.SetTriangles({0, 1, 3}), std::invalid_argument);
  EXPECT_THROW(m.SetNormals({{0, 1, 0}}), std::invalid_argument);
  uint32_t before = m.version();
  // The reversed order makes the normal point up: (1, 0, -1) x (0, 0, -1) = (0, 1, 0). The order
  // 0, 1, 2 would give -1 in y.
  m.SetTriangles({2, 1, 0});
  EXPECT_GT(m.version(), before);
  // The centre is that of the enclosing box, halfway from 0 to 1, and not the corners' mean of
  // 1/3.
  EXPECT_EQ(m.bounds().center, Vec3(0.5f, 0, 0.5f));
  m.RecalculateNormals();
  EXPECT_NEAR(m.normals()[0].y, 1.0f, 1e-5f);  // clockwise from above faces up
  m.SetVertices({{0, 0, 0}});                   // a new vertex count drops what no longer fits
  EXPECT_TRUE(m.triangles().empty());
  EXPECT_TRUE(m.normals().empty());
}

// Every triangle of every helper faces outward, with its normal matching its winding.
TEST(MeshTest, HelpersBuildClosedOutwardFacingShapes) {
  struct Case {
    const char* name;
    void (*add)(MeshBuilder&);
    int triangles;
    // A point strictly inside the solid, from which outward is judged. The wedge needs its own
    // because the origin lies on its slope, where the dot product would be 0.
    Vec3 inside{0.0f};
  };
  static const Color kColor(0.8f, 0.2f, 0.1f, 1);
  // Counts are written out by part. The cylinder has 8 side quads of two triangles and two caps
  // fanned into 8 - 2 = 6 each, 28 in all; the cone ends in a point, so it has one cap.
  const Case cases[] = {
      {"box", [](MeshBuilder& b) { b.Box({0, 0, 0}, {2, 1, 3}, kColor); }, 12},
      {"wedge", [](MeshBuilder& b) { b.Wedge({0, 0, 0}, {2, 1, 3}, kColor); }, 8, {0, -1.0f / 6, -0.5f}},
      {"cylinder", [](MeshBuilder& b) { b.Cylinder({0, 0, 0}, 1, 2, 8, kColor); }, 8 * 2 + 6 * 2},
      {"cone", [](MeshBuilder& b) { b.Cone({0, 0, 0}, 1, 0, 2, 6, kColor); }, 6 + 4},
      {"rounded box", [](MeshBuilder& b) { b.RoundedBox({0, 0, 0}, {2, 1, 3}, 0.2f, kColor); }, 12 + 24 + 8},
      {"ball", [](MeshBuilder& b) { b.Ball({0, 0, 0}, 1, 4, 6, kColor); }, 6 * 2 + 6 * 2 * 2},
      {"turned wheel", [](MeshBuilder& b) { b.Cylinder({0, 0, 0}, 1, 0.5f, 10, kColor, {0, 0, 90}); }, 10 * 2 + 8 * 2},
  };
  for (const Case& tc : cases) {
    MeshBuilder b;
    tc.add(b);
    auto mesh = b.Build(tc.name);
    const auto& p = mesh->vertices();
    const auto& n = mesh->normals();
    ASSERT_EQ(static_cast<int>(mesh->triangles().size()), tc.triangles * 3) << tc.name;
    // Steps through vertices, not indices: each triangle has three consecutive vertices of its
    // own, and the first one's normal stands for the face.
    for (size_t t = 0; t < p.size(); t += 3) {
      Vec3 winding = glm::cross(p[t + 1] - p[t], p[t + 2] - p[t]);
      Vec3 centroid = (p[t] + p[t + 1] + p[t + 2]) / 3.0f;
      EXPECT_GT(glm::dot(winding, n[t]), 0.0f) << tc.name << " triangle " << t / 3;
      EXPECT_GT(glm::dot(n[t], centroid - tc.inside), 0.0f) << tc.name << " triangle " << t / 3;
    }
  }
}

TEST(MeshTest, PaintMaskAndPlacementFollowTheBuilderState) {
  MeshBuilder b;
  b.Box({0, 0, 0}, {1, 1, 1}, Color(1, 0, 0, 1));
  b.SetPainted(false);
  b.SetTransform(glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)));  // mirrored, as for a left-side part
  b.Wedge({2, 0, 0}, {1, 1, 1}, Color(0.1f, 0.1f, 0.1f, 1));
  auto mesh = b.Build("car");
  EXPECT_EQ(mesh->colors().front().a, 1.0f);
  EXPECT_EQ(mesh->colors().back().a, 0.0f);
  // The wedge spans x = 1.5 to 2.5 before mirroring and reaches -2.5 after it; the box alone would
  // stop at -0.5.
  EXPECT_LT(mesh->bounds().min().x, -2.0f);
  const auto& p = mesh->vertices();
  const auto& n = mesh->normals();
  // Skips the box's 12 * 3 = 36 vertices to check the wedge, since mirroring reverses the winding
  // unless the corners are reordered.
  for (size_t t = 36; t < p.size(); t += 3)
    EXPECT_GT(glm::dot(glm::cross(p[t + 1] - p[t], p[t + 2] - p[t]), n[t]), 0.0f);
}

}  // namespace
}  // namespace vantor
