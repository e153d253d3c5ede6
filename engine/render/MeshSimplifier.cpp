/*
 * Makes a coarser mesh by vertex clustering. Vertices are grouped into cubic cells and each cell
 * gets one position; triangles are then rebuilt between cells, dropping those that collapse or
 * repeat. The result is flat shaded, with three vertices of its own for each kept triangle, and
 * the source mesh is left untouched.
 */
#include "engine/render/MeshSimplifier.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/GridKey.h"

namespace vantor {
namespace {

// A cell's corners: their mean, except along an axis where one of them lies on the
// mesh's box, which keeps the box (and so the outline's reach) as it was.
struct Cell {
  Vec3 sum{0.0f};
  int count = 0;
  Vec3 lo{0.0f}, hi{0.0f};
  // One flag per axis, set once any corner in the cell touches that side of the box.
  std::array<bool, 3> atLo{}, atHi{};
};

// The three cells a kept triangle joins, turned so the smallest comes first: the same
// triangle met twice (two parts folding onto each other) is kept once.
struct TriangleKey {
  std::array<uint32_t, 3> cells;
  bool operator==(const TriangleKey&) const = default;
};
struct TriangleHash {
  // Depends on the order of the cells, which is fine because keys pass through Canonical first.
  size_t operator()(const TriangleKey& k) const {
    return (static_cast<size_t>(k.cells[0]) * 2654435761u) ^ (static_cast<size_t>(k.cells[1]) * 40503u) ^
           static_cast<size_t>(k.cells[2]);
  }
};
// Rotates rather than sorts, so the winding survives: (5,2,7) becomes (2,7,5), while the
// opposite-facing (5,7,2) becomes (2,5,7) and is kept as a separate triangle. The three cells must
// differ, which the caller checks beforehand.
TriangleKey Canonical(uint32_t a, uint32_t b, uint32_t c) {
  if (b < a && b < c) return {{b, c, a}};
  if (c < a && c < b) return {{c, a, b}};
  return {{a, b, c}};
}

}  // namespace

std::shared_ptr<Mesh> SimplifyMesh(const Mesh& mesh, float cellSize) {
  // Written as a negated comparison so that NaN is rejected as well.
  if (!(cellSize > 0.0f) || !std::isfinite(cellSize))
    throw std::invalid_argument("mesh '" + mesh.name + "': the simplifying cell size must be above 0");
  const auto& positions = mesh.vertices();
  const auto& indices = mesh.triangles();
  const Vec3 lo = mesh.bounds().min(), hi = mesh.bounds().max();
  // A tolerance relative to the cell size, so rounding does not stop a corner from counting as on
  // the box.
  const float onBox = cellSize * 1e-4f;

  std::unordered_map<GridKey, uint32_t, GridKeyHash> cellOf;
  std::vector<Cell> cells;
  std::vector<uint32_t> vertexCell(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    const Vec3& p = positions[i];
    // Cells are counted from the box's low corner: with lo.x = -1 and size 0.5, x = 0.3 gives 1.3
    // / 0.5 = 2.6, so cell 2.
    Vec3 g = glm::floor((p - lo) / cellSize);
    GridKey key{static_cast<int>(g.x), static_cast<int>(g.y), static_cast<int>(g.z)};
    auto [it, added] = cellOf.try_emplace(key, static_cast<uint32_t>(cells.size()));
    if (added) cells.emplace_back();
    Cell& cell = cells[it->second];
    cell.sum += p;
    ++cell.count;
    for (int a = 0; a < 3; ++a) {
      if (std::fabs(p[a] - lo[a]) <= onBox) cell.atLo[static_cast<size_t>(a)] = true;
      if (std::fabs(p[a] - hi[a]) <= onBox) cell.atHi[static_cast<size_t>(a)] = true;
    }
    vertexCell[i] = it->second;
  }
  std::vector<Vec3> place(cells.size());
  for (size_t c = 0; c < cells.size(); ++c) {
    Vec3 p = cells[c].sum / static_cast<float>(cells[c].count);
    // Corners at x 0 and 0.4 average to 0.2, but if the box starts at 0 the cell is placed at 0.
    // Where a cell touches both sides, the high one is written last and wins.
    for (size_t a = 0; a < 3; ++a) {
      if (cells[c].atLo[a]) p[static_cast<int>(a)] = lo[static_cast<int>(a)];
      if (cells[c].atHi[a]) p[static_cast<int>(a)] = hi[static_cast<int>(a)];
    }
    place[c] = p;
  }

  const bool hasColors = !mesh.colors().empty(), hasUvs = !mesh.uvs().empty();
  std::vector<Vec3> outPositions, outNormals;
  std::vector<Color> outColors;
  std::vector<Vec2> outUvs;
  std::unordered_set<TriangleKey, TriangleHash> kept;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t v[3] = {indices[t], indices[t + 1], indices[t + 2]};
    const uint32_t a = vertexCell[v[0]], b = vertexCell[v[1]], c = vertexCell[v[2]];
    // Two corners in one cell leave only a line or a point.
    if (a == b || b == c || a == c) continue;
    const Vec3 normal = glm::cross(place[b] - place[a], place[c] - place[a]);
    if (glm::length(normal) < 1e-12f) continue;  // three cells in a row: no area left
    if (!kept.insert(Canonical(a, b, c)).second) continue;
    const Vec3 n = math::Normalize(normal);
    // Positions come from the cells, but colours and UVs come from the triangle's own source
    // corners, so differently coloured parts meeting in one cell do not blend.
    for (int k = 0; k < 3; ++k) {
      outPositions.push_back(place[vertexCell[v[k]]]);
      outNormals.push_back(n);
      if (hasColors) outColors.push_back(mesh.colors()[v[k]]);
      if (hasUvs) outUvs.push_back(mesh.uvs()[v[k]]);
    }
  }
  auto out = std::make_shared<Mesh>(mesh.name + " (simpler)");
  std::vector<uint32_t> outIndices(outPositions.size());
  for (size_t i = 0; i < outIndices.size(); ++i) outIndices[i] = static_cast<uint32_t>(i);
  // Positions must precede the rest, which are checked against their count. Colours or UVs missing
  // from the source stay empty, which the mesh accepts.
  out->SetVertices(std::move(outPositions));
  out->SetNormals(std::move(outNormals));
  out->SetColors(std::move(outColors));
  out->SetUVs(std::move(outUvs));
  out->SetTriangles(std::move(outIndices));
  return out;
}

}  // namespace vantor
