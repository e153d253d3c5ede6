/*
 * Checks and copies a triangle mesh, then bakes it into a Bullet triangle shape each time one is
 * asked for. Since the copy is kept, a new scale needs nothing more from the caller.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <stdexcept>
#include <string>

#include "engine/physics/BulletMath.h"

namespace vantor {
namespace {

// The triangle data must outlive the shape that reads it: keep them together.
struct TriangleStorage {
  std::unique_ptr<btTriangleMesh> mesh = std::make_unique<btTriangleMesh>(true, false);
};

// Bases are built in the order listed and destroyed in reverse, so the storage comes first: the
// mesh exists when Bullet's constructor reads it and outlives the shape.
class OwnedTriangleMeshShape : private TriangleStorage, public btBvhTriangleMeshShape {
 public:
  explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> triangles)
      : TriangleStorage{std::move(triangles)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};

}  // namespace

// All checks run before the first assignment, so a throw leaves the previous mesh and shape as
// they were.
void MeshCollider::SetMesh(std::span<const Vec3> vertices, std::span<const uint32_t> indices) {
  if (indices.size() % 3 != 0)
    throw std::invalid_argument("mesh collider: index count " + std::to_string(indices.size()) +
                                " is not a multiple of 3");
  for (uint32_t i : indices)
    if (i >= vertices.size())
      throw std::invalid_argument("mesh collider: index " + std::to_string(i) + " beyond " +
                                  std::to_string(vertices.size()) + " vertices");
  for (const Vec3& v : vertices)
    if (!bullet::IsFinite(v)) throw std::invalid_argument("mesh collider: vertex is not a finite number");
  vertices_.assign(vertices.begin(), vertices.end());
  indices_.assign(indices.begin(), indices.end());
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale) const {
  if (indices_.empty()) return std::make_unique<btEmptyShape>();
  auto triangles = std::make_unique<btTriangleMesh>(true, false);
  triangles->preallocateVertices(static_cast<int>(vertices_.size()));
  triangles->preallocateIndices(static_cast<int>(indices_.size()));
  // Scale goes into the vertices themselves. The last argument, false, skips Bullet's search for
  // duplicate vertices.
  for (size_t i = 0; i < indices_.size(); i += 3)
    triangles->addTriangle(bullet::ToBt(vertices_[indices_[i]] * scale), bullet::ToBt(vertices_[indices_[i + 1]] * scale),
                           bullet::ToBt(vertices_[indices_[i + 2]] * scale), false);
  return std::make_unique<OwnedTriangleMeshShape>(std::move(triangles));
}

}  // namespace vantor
