#include <gtest/gtest.h>

#include <fstream>

#include "game/scene/ArenaLayout.h"
#include "game/scene/DataFile.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

TEST(ArenaLayout, TheShippedArenaIsPlayable) {
  ArenaLayout a = LoadArenaLayout(AssetsDir() + "/arena.json");
  EXPECT_GE(a.spawnPoints.size(), 32u);
  EXPECT_GE(a.patrolRoutes.size(), 2u);
  EXPECT_GE(a.obstacles.size(), 20u);
  EXPECT_TRUE(a.IsOpenGround(a.playerSpawn.x, a.playerSpawn.z, 2.0f));
}

TEST(ArenaLayout, MisplacedPointsAndSmallGroundAreRejected) {
  auto dir = testing::MakeTempDir("vantor-arena");
  nlohmann::json good = nlohmann::json::parse(std::ifstream(AssetsDir() + "/arena.json"));
  struct Case {
    std::function<void(nlohmann::json&)> spoil;
    std::string message;
  };
  std::vector<Case> cases = {
      {[](auto& j) { j["spawnPoints"][3] = j["obstacles"][0]["center"]; },
       "spawnPoints[3]: expected a point on open ground inside the arena"},
      {[](auto& j) { j["bounds"]["max"][0] = 0; }, "bounds: expected ground covering at least"},
      {[](auto& j) { j["spawnPoints"].erase(j["spawnPoints"].begin(), j["spawnPoints"].begin() + 100); },
       "spawnPoints: expected at least 32 spawn points"},
      {[](auto& j) { j["obstacles"][2]["size"][1] = -1; }, "obstacles[2].size: expected three sizes above 0"},
  };
  for (const auto& c : cases) {
    nlohmann::json j = good;
    c.spoil(j);
    std::string path = (dir / "arena.json").string();
    std::ofstream(path) << j.dump();
    try {
      LoadArenaLayout(path);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(path + ": " + c.message), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vantor::game
