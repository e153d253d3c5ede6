#pragma once
// The authored arena (assets/arena.json): ground bounds, obstacles, the player's
// spawn, enemy spawn points and patrol routes.
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"

namespace vantor::game {

struct ArenaBlock {
  std::string kind;  // building, barrier, container, crate (ramps: "ramp")
  Vec3 center{0.0f};  // on the ground: y is the base height
  Vec3 size{1.0f};
  float yaw = 0.0f;   // degrees about +Y

  // True when (x, z) lies within the block's footprint grown by margin.
  bool Covers(float x, float z, float margin) const;
};

// The most enemy cars a match may keep (the crowd holds a few hundred agents).
constexpr int kMaxEnemies = 256;

struct ArenaLayout {
  Vec3 boundsMin{0.0f}, boundsMax{0.0f};
  float wallHeight = 4.0f, wallThickness = 2.0f;
  Vec3 playerSpawn{0.0f};
  int wantedEnemyCount = 10;
  Vec3 garageStand{0.0f};
  std::vector<ArenaBlock> obstacles;
  std::vector<ArenaBlock> ramps;
  std::vector<Vec3> spawnPoints;
  std::vector<std::vector<Vec3>> patrolRoutes;

  bool IsOpenGround(float x, float z, float margin) const;
  // Adds points on open ground, clear of the others, until there are count of them
  // (a run asking for more cars than the authored points). False if the ground is full.
  bool EnsureSpawnPoints(size_t count);
};

// Throws DataError naming the file and field for anything missing, malformed or misplaced.
ArenaLayout LoadArenaLayout(const std::string& path);

}  // namespace vantor::game
