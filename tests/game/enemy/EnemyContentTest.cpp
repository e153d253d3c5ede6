/*
 * Checks that the shipped enemy and arena files load with sensible values, that broken variants
 * are refused with a message naming the field, and that a layout can grow more spawn points.
 * Refusal cases pair one edit of the JSON with its expected message, and a loader is then run on
 * the result.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/scene/ArenaLayout.h"
#include "game/scene/EnemyContent.h"
#include "tests/game/scene/SpoiledFiles.h"

namespace vantor::game {
namespace {

TEST(EnemyContent, TheShippedTiersDifferAndTheArenaHoldsItsCars) {
  const ArenaLayout arena = LoadArenaLayout(AssetsDir() + "/arena.json");
  // The arena has to be loaded first, because the number of its patrol routes limits the route
  // indices that enemies.json may use.
  const EnemyContent c = LoadEnemyContent(AssetsDir() + "/enemies.json", arena.patrolRoutes.size());
  EXPECT_GE(arena.wantedEnemyCount, 8);
  EXPECT_LE(arena.wantedEnemyCount, 12);
  std::set<std::string> styles{c.easy[0].look.style, c.medium[0].look.style, c.hard[0].look.style};
  EXPECT_EQ(styles.size(), 3u);
  EXPECT_LT(c.easy[0].maxHealth, c.medium[0].maxHealth);
  EXPECT_LT(c.medium[0].maxHealth, c.hard[0].maxHealth);
  EXPECT_FALSE(c.nicks);  // the director's own 95 nicks serve
}

TEST(EnemyContent, EmptyTiersNicksAndTooFewSpawnPointsAreRejected) {
  // The loader is told there are 5 routes, so indices 0 to 4 are valid and 40 is refused.
  ExpectRejected("enemies.json", {
      {[](auto& j) { j["tiers"]["medium"] = nlohmann::json::array(); },
       "tiers.medium: expected at least one enemy template"},
      {[](auto& j) { j["nicks"] = nlohmann::json::array(); }, "nicks: expected at least one nick"},
      {[](auto& j) { j["tiers"]["easy"][0]["routes"] = nlohmann::json::array(); },
       "tiers.easy[0].routes: expected at least one patrol route index"},
      {[](auto& j) { j["tiers"]["hard"][0]["routes"][0] = 40; },
       "tiers.hard[0].routes[0]: expected a whole number from 0 to 4"},
      {[](auto& j) { j["tiers"]["easy"][0]["paints"] = nlohmann::json::array(); },
       "tiers.easy[0].paints: expected at least one colour"},
  }, [](const std::string& path) { LoadEnemyContent(path, 5); });
  // 200 is within the 0 to 256 range and fails only for want of spawn points, while -1 fails the
  // range itself.
  ExpectRejected("arena.json", {
      {[](auto& j) { j["wantedEnemyCount"] = 200; }, "spawnPoints: expected at least wantedEnemyCount (200)"},
      {[](auto& j) { j["wantedEnemyCount"] = -1; }, "wantedEnemyCount: expected a whole number from 0 to 256"},
  }, [](const std::string& path) { LoadArenaLayout(path); });
}

TEST(EnemyContent, MoreCarsThanPointsGetNewPointsOnOpenGround) {
  ArenaLayout arena = LoadArenaLayout(AssetsDir() + "/arena.json");
  // The loop below covers the layout's own points as well as the added ones.
  ASSERT_TRUE(arena.EnsureSpawnPoints(200));
  EXPECT_EQ(arena.spawnPoints.size(), 200u);
  for (const Vec3& p : arena.spawnPoints) EXPECT_TRUE(arena.IsOpenGround(p.x, p.z, 2.0f));
}

}  // namespace
}  // namespace vantor::game
