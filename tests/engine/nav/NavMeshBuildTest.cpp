#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/nav/NavTestScene.h"

namespace vantor {
namespace {

TEST(NavMeshBuild, ObstaclesAreCarvedOutByTheAgentRadius) {
  auto mesh = NavMesh::Build(testing::WallScene());
  ASSERT_GT(mesh->polygonCount(), 0);
  // A point inside the wall moves out of it by at least the car's radius.
  auto moved = mesh->SamplePosition({0, 0, 0}, 10.0f);
  ASSERT_TRUE(moved);
  EXPECT_GE(std::abs(moved->z), 1.0f + 1.2f - 0.45f);
  // Open floor stays where it is.
  auto open = mesh->SamplePosition({10, 0, 10}, 1.0f);
  ASSERT_TRUE(open);
  EXPECT_NEAR(open->x, 10.0f, 1e-3f);
  EXPECT_NEAR(open->z, 10.0f, 1e-3f);
  // The way from one side to the other goes round the end of the wall.
  std::vector<Vec3> corners;
  ASSERT_TRUE(mesh->CalculatePath({0, 0, -10}, {0, 0, 10}, corners));
  ASSERT_GE(corners.size(), 3u);
  bool roundTheEnd = false;
  for (const Vec3& c : corners) roundTheEnd = roundTheEnd || std::abs(c.x) >= 15.0f;
  EXPECT_TRUE(roundTheEnd);
}

TEST(NavMeshBuild, BadGeometryIsAClearError) {
  EXPECT_THROW(NavMesh::Build(NavMeshSource{}), std::invalid_argument);
  NavMeshSource broken;
  broken.vertices = {{0, 0, 0}, {1, 0, 0}};
  broken.indices = {0, 1, 2};
  EXPECT_THROW(NavMesh::Build(broken), std::invalid_argument);
  NavMeshSource onlyObstacles;
  onlyObstacles.AddBox({0, 1, 0}, {10, 2, 10});
  EXPECT_THROW(NavMesh::Build(onlyObstacles), std::runtime_error);
  NavMeshBuildSettings zeroCells;
  zeroCells.cellSize = 0.0f;
  EXPECT_THROW(NavMesh::Build(testing::WallScene(), zeroCells), std::invalid_argument);
}

}  // namespace
}  // namespace vantor
