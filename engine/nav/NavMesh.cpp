/*
 * Builds a single-tile Detour navigation mesh from triangles and answers nearest-point and path
 * queries on it. Build checks the input, voxelises it with Recast, and refines the voxels into
 * regions, contours and polygons; the packed bytes then go to Take, which FromDetourData also uses
 * for bytes packed earlier. Path queries first snap their ends through FindNearest, because Detour
 * searches between polygons rather than bare positions. The searches share one dtNavMeshQuery that
 * holds working state, so even const methods must not run at the same time on one mesh.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace vantor {
namespace {

// Carries the matching Recast free function in the type, so each intermediate result is released
// on any exit from Build, including a throw from Check.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
  void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using RecastPtr = std::unique_ptr<T, RecastDeleter<T, Free>>;

// The step text completes the message, so callers pass a phrase such as "building regions".
void Check(bool ok, const char* step) {
  if (!ok) throw std::runtime_error(std::string("navmesh build failed while ") + step);
}

// Runs before any Recast call, since Recast follows the indices into the vertex array without
// checking them.
void Validate(const NavMeshSource& source, const NavMeshBuildSettings& s) {
  if (source.indices.empty() || source.vertices.empty())
    throw std::invalid_argument("navmesh build: the geometry has no triangles");
  if (source.indices.size() % 3 != 0)
    throw std::invalid_argument("navmesh build: index count " + std::to_string(source.indices.size()) +
                                " is not a multiple of 3");
  // Areas are optional: an empty list means no triangle is overridden, otherwise there must be one
  // per triangle.
  if (!source.areas.empty() && source.areas.size() != source.triangleCount())
    throw std::invalid_argument("navmesh build: " + std::to_string(source.areas.size()) + " areas for " +
                                std::to_string(source.triangleCount()) + " triangles");
  for (uint32_t i : source.indices)
    if (i >= source.vertices.size())
      throw std::invalid_argument("navmesh build: index " + std::to_string(i) + " beyond " +
                                  std::to_string(source.vertices.size()) + " vertices");
  for (const Vec3& v : source.vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      throw std::invalid_argument("navmesh build: a vertex is not a finite number");
  // Written as a negated comparison so that NaN, which compares false with everything, is rejected
  // too.
  for (float value : {s.cellSize, s.cellHeight, s.agentHeight})
    if (!(value > 0.0f)) throw std::invalid_argument("navmesh build: cell sizes and agent height must be positive");
  if (!(s.agentRadius >= 0.0f) || !(s.agentMaxClimb >= 0.0f) || !(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f))
    throw std::invalid_argument("navmesh build: agent radius, climb or slope out of range");
}

}  // namespace

NavMesh::~NavMesh() {
  // The query refers to the mesh, so it goes first. Both calls accept null, which matters when
  // Take gives up halfway.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshSource& source, const NavMeshBuildSettings& s) {
  Validate(source, s);
  rcContext ctx(false);
  // Recast reads the vertices as a flat float array, so Vec3 must stay three tightly packed
  // floats.
  const float* verts = &source.vertices.front().x;
  const int nv = static_cast<int>(source.vertices.size());
  const int nt = static_cast<int>(source.triangleCount());
  // Recast takes signed int indices, hence the converted copy.
  std::vector<int> tris(source.indices.begin(), source.indices.end());

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Sizes become cell counts, rounded to the cautious side: height and radius up, climb down. With
  // 0.3 cells a radius of 0.5 becomes 2 cells; with a cell height of 0.2 a climb of 0.9 becomes 4.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  cfg.maxSimplificationError = s.edgeMaxError;
  // Region sizes are given as the side of a square in cells, while Recast wants an area: 8 becomes
  // 64.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = 6;
  // Zero turns detail sampling off; larger settings are multiples of the cell size.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
  cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
  rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
  cfg.bmax[1] += s.agentHeight;  // headroom above the highest surface
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Widened before multiplying, as 50,000 x 50,000 cells would overflow an int. A grid of 8000 x
  // 8000 is exactly at the limit and still passes.
  if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long long>(cfg.width) * cfg.height > 64'000'000)
    throw std::invalid_argument("navmesh build: the geometry is " + std::to_string(cfg.width) + " x " +
                                std::to_string(cfg.height) + " cells; raise the cell size");

  RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  Check(solid && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
        "creating the height field");
  // Zero is RC_NULL_AREA, and the marking call changes just the triangles within the slope limit,
  // so steeper ones stay unwalkable.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
  // Must follow the slope marking, which would otherwise make a flat obstacle walkable. Obstacles
  // are still rasterised, so they take up space and block what lies under them.
  for (size_t i = 0; i < source.areas.size(); ++i)
    if (source.areas[i] == NavArea::Obstacle) areas[i] = RC_NULL_AREA;
  Check(rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb),
        "rasterizing triangles");
  // Low obstacles within climbing height are made walkable first, so the next two filters can
  // still remove those at a ledge or without enough headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  Check(chf && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf),
        "compacting the height field");
  // The compact field replaces the solid one, so its memory is released before the remaining steps
  // allocate more.
  solid.reset();
  // Shrinks the walkable area by the agent radius, so a path along the mesh border keeps the
  // agent's body clear of walls. It has to precede the distance field and regions, which are
  // derived from the remaining area.
  Check(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf), "keeping the agent radius from walls");
  Check(rcBuildDistanceField(&ctx, *chf), "building the distance field");
  // Needs the distance field built just above. The border size is 0 because the whole scene is one
  // tile with no neighbours.
  Check(rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea), "building regions");

  RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  Check(contours && rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours),
        "tracing contours");
  RecastPtr<rcPolyMesh, rcFreePolyMesh> poly(rcAllocPolyMesh());
  Check(poly && rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly), "building polygons");
  RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
  Check(detail && rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail),
        "building the detail mesh");
  // Detour would refuse an empty mesh or this many vertices as well, but only with a plain
  // failure; testing here gives a clear message.
  if (poly->npolys == 0) throw std::runtime_error("navmesh build: the geometry leaves no walkable area");
  if (poly->nverts >= 0xffff) throw std::runtime_error("navmesh build: too many vertices for one tile");

  // Take sets the filter to accept only polygons with kWalkFlag, so one left at 0 would be
  // invisible to the searches.
  for (int i = 0; i < poly->npolys; ++i)
    poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  // The parameters only point into poly and detail, so both must stay alive until
  // dtCreateNavMeshData has packed its own copy.
  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Agent sizes are in world units here, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The bounding volume tree speeds up box lookups such as the one in FindNearest.
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  Check(dtCreateNavMeshData(&params, &data, &dataSize), "packing the Detour mesh");

  std::unique_ptr<NavMesh> mesh = Take(data, dataSize, s);
  if (!mesh) throw std::runtime_error("navmesh build failed while loading the Detour mesh");
  return mesh;
}

// Takes ownership of data, which must come from Detour's allocator. A failed init frees it here
// and returns null; after a successful one the tile owns it through DT_TILE_FREE_DATA and it goes
// with the mesh.
std::unique_ptr<NavMesh> NavMesh::Take(unsigned char* data, int size, const NavMeshBuildSettings& s) {
  std::unique_ptr<NavMesh> mesh(new NavMesh());
  mesh->settings_ = s;
  mesh->mesh_ = dtAllocNavMesh();
  if (!mesh->mesh_ || dtStatusFailed(mesh->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return nullptr;
  }
  // The const reference selects Detour's public getTile; the non-const overload is private.
  const dtNavMesh& detour = *mesh->mesh_;
  mesh->polygonCount_ = detour.getTile(0)->header->polyCount;
  mesh->query_ = dtAllocNavMeshQuery();
  // 4096 caps the search nodes, so a very long search may end with a partial path. If this throws,
  // the unique_ptr destroys the half-built mesh.
  Check(mesh->query_ && dtStatusSucceed(mesh->query_->init(mesh->mesh_, 4096)), "starting the path query");
  mesh->filter_ = std::make_unique<dtQueryFilter>();
  mesh->filter_->setIncludeFlags(kWalkFlag);
  return mesh;
}

std::unique_ptr<NavMesh> NavMesh::FromDetourData(std::span<const unsigned char> data, const NavMeshBuildSettings& s) {
  // Detour reads the header first, so shorter data is refused, and it takes the size as an int.
  if (data.size() < sizeof(dtMeshHeader) || data.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    return nullptr;
  // The mesh will own and free its bytes, so the caller's span is copied into memory from Detour's
  // allocator.
  auto* copy = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
  if (!copy) return nullptr;
  std::copy(data.begin(), data.end(), copy);
  return Take(copy, static_cast<int>(data.size()), s);
}

// The view points into the mesh's own tile and ends with the mesh; copy the bytes to keep them
// longer.
std::span<const unsigned char> NavMesh::DetourData() const {
  const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTile(0);
  return {tile->data, static_cast<size_t>(tile->dataSize)};
}

std::optional<NavMesh::Location> NavMesh::FindNearest(const Vec3& point, float maxDistance) const {
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z) || !(maxDistance > 0.0f))
    return std::nullopt;
  // Search small first: most points are close to the mesh and a big box is costly.
  for (float reach = std::min(2.0f, maxDistance);; reach = std::min(reach * 4.0f, maxDistance)) {
    // With maxDistance 100 the reach goes 2, 8, 32, 100. The vertical reach is at least 4, so a
    // point 3 above the floor is found even with a small maxDistance.
    const float extents[3] = {reach, std::max(reach, 4.0f), reach};
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour also reports success when the box holds no polygon and leaves ref at 0, so both are
    // tested.
    if (dtStatusSucceed(query_->findNearestPoly(&point.x, extents, filter_.get(), &ref, nearest)) && ref) {
      Vec3 found(nearest[0], nearest[1], nearest[2]);
      // A box reaches further at its corners than along its axes, so the real distance is tested
      // too. The limit is at least 4, in line with the vertical reach.
      if (glm::length(found - point) <= std::max(maxDistance, 4.0f)) return Location{found, ref};
      return std::nullopt;
    }
    // The reach is capped at maxDistance, so the loop ends after one search at full size.
    if (reach >= maxDistance) return std::nullopt;
  }
}

std::optional<Vec3> NavMesh::SamplePosition(const Vec3& point, float maxDistance) const {
  auto found = FindNearest(point, maxDistance);
  return found ? std::optional<Vec3>(found->position) : std::nullopt;
}

bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
  // Cleared up front, so a failed call leaves no corners from an earlier path.
  corners.clear();
  constexpr float kReach = 1000.0f;
  auto start = FindNearest(from, kReach), end = FindNearest(to, kReach);
  if (!start || !end) return false;
  constexpr int kMaxPolys = 512;
  dtPolyRef path[kMaxPolys];
  int count = 0;
  if (dtStatusFailed(query_->findPath(start->polygon, end->polygon, &start->position.x, &end->position.x,
                                      filter_.get(), path, &count, kMaxPolys)) || count == 0)
    return false;
  float target[3] = {end->position.x, end->position.y, end->position.z};
  if (path[count - 1] != end->polygon)  // partial: head for the nearest reachable point
    query_->closestPointOnPoly(path[count - 1], &end->position.x, target, nullptr);
  float points[kMaxPolys * 3];
  int pointCount = 0;
  // Pulls the polygon corridor tight into corner points, from the snapped start to target. The
  // buffer holds kMaxPolys points, the same cap passed as the last argument.
  query_->findStraightPath(&start->position.x, target, path, count, points, nullptr, nullptr, &pointCount, kMaxPolys);
  for (int i = 0; i < pointCount; ++i) corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
  return !corners.empty();
}

// For callers that already have a polygon corridor. Failure gives infinity, so an unusable path
// compares as longer than any real one.
float NavMesh::PathLength(const Vec3& from, const Vec3& to, const unsigned int* corridor, int count) const {
  if (count <= 0) return std::numeric_limits<float>::infinity();
  constexpr int kMaxCorners = 256;
  float points[kMaxCorners * 3];
  int pointCount = 0;
  if (dtStatusFailed(query_->findStraightPath(&from.x, &to.x, corridor, count, points, nullptr, nullptr, &pointCount,
                                              kMaxCorners)) || pointCount == 0)
    return std::numeric_limits<float>::infinity();
  float length = 0.0f;
  // Starts at from itself, so any gap to the first corner counts. From (0,0,0) with corners
  // (0,0,0), (3,0,0) and (3,0,4) the sum is 0 + 3 + 4 = 7.
  Vec3 previous = from;
  for (int i = 0; i < pointCount; ++i) {
    Vec3 corner(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
    length += glm::length(corner - previous);
    previous = corner;
  }
  return length;
}

}  // namespace vantor
