/*
 * Loads the arena file into an ArenaLayout, refusing bad values field by field, and answers
 * whether a spot on the ground is free. The loader reads bounds and obstacles first because its
 * checks on spawn and patrol points go through IsOpenGround, which needs both. EnsureSpawnPoints
 * uses the same test later to extend the authored spawn list.
 */
#include "game/scene/ArenaLayout.h"

#include <cmath>
#include <set>

#include <fmt/format.h>

#include "game/content/DataFile.h"

namespace vantor::game {
namespace {
// The arena must offer at least this open area to the match.
constexpr float kRequiredMinX = -130, kRequiredMaxX = 14, kRequiredMinZ = -20, kRequiredMaxZ = 149;
constexpr size_t kMinSpawnPoints = 32;
constexpr float kSpawnClearance = 2.0f;
constexpr float kSpawnSpacing = 6.0f;  // added points stand this far from every other
// A new kind also needs the message in ReadBlock and a branch in BuildArena, which draws a kind it
// does not name as a crate.
const std::set<std::string> kKinds = {"building", "barrier", "container", "crate"};

ArenaBlock ReadBlock(const DataField& f, bool isRamp) {
  ArenaBlock b;
  b.kind = isRamp ? "ramp" : f["kind"].String();
  if (!isRamp && !kKinds.contains(b.kind)) f["kind"].Fail("one of building, barrier, container, crate");
  b.center = f["center"].Vector3();
  b.size = f["size"].Vector3();
  if (b.size.x <= 0 || b.size.y <= 0 || b.size.z <= 0) f["size"].Fail("three sizes above 0");
  if (isRamp && b.size.y > 0.6f) f["size"].Fail("a ramp no higher than 0.6 so cars drive over it");
  b.yaw = f["yaw"].Number(-720, 720);
  return b;
}
}  // namespace

// Turns the offset back by the yaw and compares it with the unrotated half sizes. For a 10 by 2
// block at yaw 90, a point 4 away along z becomes lx = -4, lz = 0 and is covered. The comparison
// is strict, so a point exactly on the grown edge is outside.
bool ArenaBlock::Covers(float x, float z, float margin) const {
  float a = yaw * math::kDeg2Rad;
  float dx = x - center.x, dz = z - center.z;
  float lx = dx * std::cos(a) - dz * std::sin(a);
  float lz = dx * std::sin(a) + dz * std::cos(a);
  return std::fabs(lx) < size.x / 2 + margin && std::fabs(lz) < size.z / 2 + margin;
}

// Tests the bounds, shrunk by the margin, and the obstacles. Ramps are not tested, so a point on a
// ramp counts as open.
bool ArenaLayout::IsOpenGround(float x, float z, float margin) const {
  if (x < boundsMin.x + margin || x > boundsMax.x - margin || z < boundsMin.z + margin || z > boundsMax.z - margin)
    return false;
  for (const auto& o : obstacles)
    if (o.Covers(x, z, margin)) return false;
  return true;
}

bool ArenaLayout::EnsureSpawnPoints(size_t count) {
  // Reads spawnPoints afresh for each candidate, so points added during the scan also hold later
  // ones off. Grid neighbours exactly 6 apart pass, because only a smaller distance is refused.
  auto clear = [&](float x, float z) {
    if (!IsOpenGround(x, z, kSpawnClearance) || glm::distance(Vec2(x, z), Vec2(playerSpawn.x, playerSpawn.z)) < kSpawnSpacing)
      return false;
    for (const Vec3& p : spawnPoints)
      if (glm::distance(Vec2(x, z), Vec2(p.x, p.z)) < kSpawnSpacing) return false;
    return true;
  };
  // Scans a grid row by row from the low corner, so added points gather at the low z side first.
  // Points found stay in the list even when the result is false, and nothing is added if there
  // were already enough.
  for (float z = boundsMin.z + kSpawnSpacing; z < boundsMax.z && spawnPoints.size() < count; z += kSpawnSpacing)
    for (float x = boundsMin.x + kSpawnSpacing; x < boundsMax.x && spawnPoints.size() < count; x += kSpawnSpacing)
      if (clear(x, z)) spawnPoints.emplace_back(x, 0.0f, z);
  return spawnPoints.size() >= count;
}

ArenaLayout LoadArenaLayout(const std::string& path) {
  DataFile file(path);
  DataField root = file.root();
  ArenaLayout a;
  DataField bounds = root["bounds"];
  a.boundsMin = bounds["min"].Vector3();
  a.boundsMax = bounds["max"].Vector3();
  if (a.boundsMin.x > kRequiredMinX || a.boundsMax.x < kRequiredMaxX || a.boundsMin.z > kRequiredMinZ ||
      a.boundsMax.z < kRequiredMaxZ)
    bounds.Fail(fmt::format("ground covering at least x {}..{} and z {}..{}", kRequiredMinX, kRequiredMaxX,
                            kRequiredMinZ, kRequiredMaxZ));
  a.wallHeight = root["wallHeight"].Number(1, 20);
  a.wallThickness = root["wallThickness"].Number(0.5f, 10);
  DataField obstacles = root["obstacles"];
  for (size_t i = 0; i < obstacles.Size(); ++i) a.obstacles.push_back(ReadBlock(obstacles.At(i), false));
  DataField ramps = root["ramps"];
  for (size_t i = 0; i < ramps.Size(); ++i) a.ramps.push_back(ReadBlock(ramps.At(i), true));

  // Holds the layout by reference and must not be called before the bounds and obstacles are
  // filled in.
  auto openPoint = [&](const DataField& f) {
    Vec3 p = f.Vector3();
    if (!a.IsOpenGround(p.x, p.z, kSpawnClearance)) f.Fail("a point on open ground inside the arena");
    return p;
  };
  a.playerSpawn = openPoint(root["playerSpawn"]);
  // Read ahead of the spawn points, whose number is checked against it: 50 wanted enemies need 50
  // points, not just the minimum of 32.
  a.wantedEnemyCount = root["wantedEnemyCount"].Integer(0, kMaxEnemies);
  // Taken as it is, without the open-ground check.
  a.garageStand = root["garageStand"].Vector3();
  DataField spawns = root["spawnPoints"];
  if (spawns.Size() < kMinSpawnPoints) spawns.Fail(fmt::format("at least {} spawn points", kMinSpawnPoints));
  if (spawns.Size() < static_cast<size_t>(a.wantedEnemyCount))
    spawns.Fail(fmt::format("at least wantedEnemyCount ({}) spawn points", a.wantedEnemyCount));
  for (size_t i = 0; i < spawns.Size(); ++i) a.spawnPoints.push_back(openPoint(spawns.At(i)));
  DataField routes = root["patrolRoutes"];
  if (routes.Size() < 2) routes.Fail("at least 2 patrol routes");
  for (size_t r = 0; r < routes.Size(); ++r) {
    DataField route = routes.At(r);
    if (route.Size() < 2) route.Fail("at least 2 points");
    std::vector<Vec3> points;
    for (size_t i = 0; i < route.Size(); ++i) points.push_back(openPoint(route.At(i)));
    a.patrolRoutes.push_back(std::move(points));
  }
  return a;
}

}  // namespace vantor::game
