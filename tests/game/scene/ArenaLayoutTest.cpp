/*
 * Holds the shipped arena to minimum counts and an open player spawn, then spoils it one edit at a
 * time and expects the loader to refuse each with a message naming the field.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/content/DataFile.h"
#include "game/scene/ArenaLayout.h"
#include "tests/game/scene/SpoiledFiles.h"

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
  // Each edit is paired with the message it must cause. Erasing 100 spawn points leaves too few
  // only while the file has fewer than 132.
  ExpectRejected("arena.json", {
      {[](auto& j) { j["spawnPoints"][3] = j["obstacles"][0]["center"]; },
       "spawnPoints[3]: expected a point on open ground inside the arena"},
      {[](auto& j) { j["bounds"]["max"][0] = 0; }, "bounds: expected ground covering at least"},
      {[](auto& j) { j["spawnPoints"].erase(j["spawnPoints"].begin(), j["spawnPoints"].begin() + 100); },
       "spawnPoints: expected at least 32 spawn points"},
      {[](auto& j) { j["obstacles"][2]["size"][1] = -1; }, "obstacles[2].size: expected three sizes above 0"},
  }, [](const std::string& path) { LoadArenaLayout(path); });
}

}  // namespace
}  // namespace vantor::game
