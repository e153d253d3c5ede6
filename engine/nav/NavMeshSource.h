#pragma once
// Triangle soup of the static scene for a navmesh build: the walkable floor
// and the obstacles standing on it, which block the floor and are never walked on.
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"

namespace vantor {

enum class NavArea : uint8_t { Walkable, Obstacle };

struct NavMeshSource {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  std::vector<NavArea> areas;     // one per triangle; empty means every triangle is walkable

  // Appends an axis-aligned box (all six faces) marked with the given area.
  void AddBox(const Vec3& center, const Vec3& size, NavArea area = NavArea::Obstacle);
  // Appends a flat rectangle at height y, facing up.
  void AddGround(float minX, float minZ, float maxX, float maxZ, float y = 0.0f);
  size_t triangleCount() const { return indices.size() / 3; }
};

struct NavMeshBuildSettings {
  float cellSize = 0.4f;         // horizontal voxel size
  float cellHeight = 0.2f;
  float agentRadius = 1.2f;      // walls and obstacles are kept this far away
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 40.0f;   // degrees
  float regionMinSize = 8.0f;    // in cells; smaller islands are dropped
  float regionMergeSize = 20.0f;
  float edgeMaxLength = 12.0f;   // world units
  float edgeMaxError = 1.3f;
  float detailSampleDistance = 6.0f;  // in cells
  float detailSampleMaxError = 1.0f;  // in cell heights
};

}  // namespace vantor
