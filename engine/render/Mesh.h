#pragma once
// Triangles from vertex and index arrays: positions, normals, colours and UVs.
// Front faces wind clockwise seen from outside. Every change bumps version(), so
// the GPU copy is refreshed at the next draw.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/Bounds.h"

namespace vantor {

class Mesh {
 public:
  explicit Mesh(std::string meshName = "Mesh") : name(std::move(meshName)) {}
  std::string name;

  // Setting positions of a different count drops the other attributes and the
  // triangles, which no longer fit them.
  void SetVertices(std::vector<Vec3> positions);
  // Each of these must be empty or match the vertex count (std::invalid_argument otherwise).
  void SetNormals(std::vector<Vec3> normals);
  void SetColors(std::vector<Color> colors);
  void SetUVs(std::vector<Vec2> uvs);
  // Three indices a triangle, each below the vertex count (std::invalid_argument otherwise).
  void SetTriangles(std::vector<uint32_t> indices);
  void Clear();
  // Smooth normals from the triangles (vertices shared between faces are averaged).
  void RecalculateNormals();

  const std::vector<Vec3>& vertices() const { return positions_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vec2>& uvs() const { return uvs_; }
  const std::vector<uint32_t>& triangles() const { return indices_; }
  int vertexCount() const { return static_cast<int>(positions_.size()); }
  const Bounds& bounds() const { return bounds_; }
  uint32_t version() const { return version_; }

 private:
  void CheckCount(size_t count, const char* what) const;
  void Changed() { ++version_; }

  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Color> colors_;
  std::vector<Vec2> uvs_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
  uint32_t version_ = 1;
};

}  // namespace vantor
