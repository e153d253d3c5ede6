#pragma once
// A navigation mesh built once from the static scene (Recast) and searched with
// Detour. Walkable polygons carry a non-zero flag, as Detour's default filter needs.
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/nav/NavMeshSource.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace vantor {

class NavMesh {
 public:
  static constexpr unsigned short kWalkFlag = 1;

  // Throws std::invalid_argument for empty or malformed geometry or settings, and
  // std::runtime_error when the geometry leaves nothing to walk on.
  static std::unique_ptr<NavMesh> Build(const NavMeshSource& source, const NavMeshBuildSettings& settings = {});
  // A mesh from Detour's packed data of one tile, as DetourData gave it; null when
  // Detour does not take it (not a mesh of this Detour version).
  static std::unique_ptr<NavMesh> FromDetourData(std::span<const unsigned char> data,
                                                 const NavMeshBuildSettings& settings);
  std::span<const unsigned char> DetourData() const;
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  struct Location {
    Vec3 position;
    unsigned int polygon;
  };
  // The nearest point on the mesh within maxDistance of point, if any.
  std::optional<Location> FindNearest(const Vec3& point, float maxDistance) const;
  std::optional<Vec3> SamplePosition(const Vec3& point, float maxDistance) const;
  // Corners of the shortest path from one point to another (both moved onto the
  // mesh); false when either is off the mesh. A target that cannot be reached
  // gives the path to the nearest reachable point.
  bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;
  // Length along the straight path through the given polygon corridor.
  float PathLength(const Vec3& from, const Vec3& to, const unsigned int* corridor, int count) const;

  int polygonCount() const { return polygonCount_; }
  const NavMeshBuildSettings& settings() const { return settings_; }
  dtNavMesh& detour() const { return *mesh_; }
  dtNavMeshQuery& query() const { return *query_; }
  const dtQueryFilter& filter() const { return *filter_; }

 private:
  NavMesh() = default;
  static std::unique_ptr<NavMesh> Take(unsigned char* data, int size, const NavMeshBuildSettings& settings);

  NavMeshBuildSettings settings_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  int polygonCount_ = 0;
};

}  // namespace vantor
