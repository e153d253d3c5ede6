/*
 * Keeps the vertex arrays, triangles and bounds of a mesh consistent with each other. Positions
 * come first, because the other setters check against their count. Input is checked before it is
 * stored, so a setter that throws leaves the mesh and its version as they were.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace vantor {

void Mesh::CheckCount(size_t count, const char* what) const {
  // Zero passes because an empty array means the mesh lacks that attribute.
  if (count != 0 && count != positions_.size())
    throw std::invalid_argument(
        fmt::format("mesh '{}': {} {} for {} vertices", name, count, what, positions_.size()));
}

void Mesh::SetVertices(std::vector<Vec3> positions) {
  // Compared before the move, while the old count is still there. With an equal count the normals
  // and triangles stay as they are, so a deformed mesh may need RecalculateNormals().
  if (positions.size() != positions_.size()) {
    normals_.clear();
    colors_.clear();
    uvs_.clear();
    indices_.clear();
  }
  positions_ = std::move(positions);
  if (positions_.empty()) {
    bounds_ = {};
  } else {
    // Seeded from a real vertex, not zero: x values 5 and 7 give 5..7 rather than 0..7.
    Vec3 lo = positions_[0], hi = positions_[0];
    for (const Vec3& p : positions_) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
  }
  Changed();
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
  CheckCount(normals.size(), "normals");
  normals_ = std::move(normals);
  Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
  CheckCount(colors.size(), "colours");
  colors_ = std::move(colors);
  Changed();
}

void Mesh::SetUVs(std::vector<Vec2> uvs) {
  CheckCount(uvs.size(), "UVs");
  uvs_ = std::move(uvs);
  Changed();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices) {
  if (indices.size() % 3 != 0)
    throw std::invalid_argument(fmt::format("mesh '{}': {} indices is not a whole number of triangles", name,
                                            indices.size()));
  for (uint32_t i : indices)
    if (i >= positions_.size())
      throw std::invalid_argument(
          fmt::format("mesh '{}': index {} outside {} vertices", name, i, positions_.size()));
  indices_ = std::move(indices);
  Changed();
}

void Mesh::Clear() {
  positions_.clear();
  normals_.clear();
  colors_.clear();
  uvs_.clear();
  indices_.clear();
  bounds_ = {};
  Changed();
}

void Mesh::RecalculateNormals() {
  std::vector<Vec3> n(positions_.size(), Vec3(0.0f));
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    // Clockwise front faces in a left-handed world: (b - a) x (c - a) points outward.
    Vec3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    // The cross product is added at full length, twice the triangle's area, so larger faces pull a
    // shared normal further their way.
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  for (Vec3& v : n) v = math::Normalize(v);
  normals_ = std::move(n);
  Changed();
}

}  // namespace vantor
