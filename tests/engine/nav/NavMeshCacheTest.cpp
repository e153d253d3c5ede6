// The navmesh kept between runs: read back when it is the mesh of this geometry,
// built again when the file is missing, of other geometry or damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/nav/NavMeshCache.h"

namespace vantor {
namespace {

// The box centre is the one thing that varies, so two values of obstacleX make two different
// geometries: 0 covers x -2..2, 8 covers x 6..10.
NavMeshSource Arena(float obstacleX) {
  NavMeshSource s;
  s.AddGround(-30, -30, 30, 30);
  s.AddBox({obstacleX, 1, 0}, {4, 2, 4});
  return s;
}

struct CacheFolder {
  // The test's name is part of the path, so the tests here keep separate files. dir must stay
  // declared before file, which is built from it.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("navcache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string file = (dir / "navmesh.cache").string();
  CacheFolder() { std::filesystem::create_directories(dir); }
  ~CacheFolder() { std::filesystem::remove_all(dir); }
};

// Reports how the mesh was obtained and, on request, its polygon count, which lets a caller
// compare a built mesh with the one read back.
NavMeshCacheResult Load(const NavMeshSource& source, const std::string& file, int* polygons = nullptr) {
  NavMeshCacheResult result{};
  auto mesh = LoadOrBuildNavMesh(source, file, {}, &result);
  if (polygons) *polygons = mesh->polygonCount();
  std::vector<Vec3> corners;
  EXPECT_TRUE(mesh->CalculatePath({-20, 0, -20}, {20, 0, 20}, corners));  // a mesh that works either way
  return result;
}

TEST(NavMeshCache, ReadBackWhenItHoldsThisGeometryAndBuiltAgainOtherwise) {
  CacheFolder folder;
  int built = 0, read = 0;
  EXPECT_EQ(Load(Arena(0), folder.file, &built), NavMeshCacheResult::BuiltMissing);
  EXPECT_EQ(Load(Arena(0), folder.file, &read), NavMeshCacheResult::Read);
  EXPECT_EQ(read, built);
  // The arena changed: the old mesh is not used, and the new one is kept.
  EXPECT_EQ(Load(Arena(8), folder.file), NavMeshCacheResult::BuiltStale);
  EXPECT_EQ(Load(Arena(8), folder.file), NavMeshCacheResult::Read);
}

TEST(NavMeshCache, ADamagedFileIsBuiltAgainAndMended) {
  CacheFolder folder;
  Load(Arena(0), folder.file);
  const auto size = std::filesystem::file_size(folder.file);
  const std::vector<std::pair<const char*, std::function<void()>>> damages = {
      {"a flipped byte in the mesh",
       [&] {
         // Opened for reading and writing, the file keeps its other bytes and its length; the
         // stream closes as the lambda ends, so the change is written out before Load.
         std::fstream f(folder.file, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(static_cast<std::streamoff>(size / 2));
         f.put('\x5a');
       }},
      {"cut short", [&] { std::filesystem::resize_file(folder.file, size / 3); }},
      {"empty", [&] { std::ofstream(folder.file, std::ios::trunc); }},
      {"not a cache at all", [&] { std::ofstream(folder.file, std::ios::trunc) << "settings"; }},
  };
  // Each round ends with a file that reads back, so the next damage starts from an intact cache.
  for (const auto& [what, damage] : damages) {
    damage();
    EXPECT_EQ(Load(Arena(0), folder.file), NavMeshCacheResult::BuiltDamaged) << what;
    EXPECT_EQ(Load(Arena(0), folder.file), NavMeshCacheResult::Read) << what;
  }
}

TEST(NavMeshCache, AFolderThatCannotBeWrittenStillGivesTheMesh) {
  CacheFolder folder;
  // The "missing" folder is not made by CacheFolder or by the load, so the write fails while
  // Load's path check still passes on the mesh in memory.
  const std::string nowhere = (folder.dir / "missing" / "navmesh.cache").string();
  EXPECT_EQ(Load(Arena(0), nowhere), NavMeshCacheResult::BuiltUnwritable);
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

}  // namespace
}  // namespace vantor
