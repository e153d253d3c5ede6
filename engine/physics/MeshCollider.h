#pragma once
// A triangle mesh for static geometry (the arena) or kinematic bodies; it cannot
// move on a dynamic body.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"

namespace vantor {

class MeshCollider : public Collider {
 public:
  // Triangles as index triples into vertices. Throws std::invalid_argument when
  // the index count is not a multiple of 3 or an index is out of range.
  void SetMesh(std::span<const Vec3> vertices, std::span<const uint32_t> indices);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }

  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  bool convex() const override { return false; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace vantor
