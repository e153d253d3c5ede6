/*
 * Builds a Bullet sphere with the radius scaled by the largest absolute axis: radius 0.5 at scale
 * (1, -3, 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

namespace vantor {

void SphereCollider::SetRadius(float radius) {
  radius_ = ValidSize(radius, "sphere radius");
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
  Vec3 s = glm::abs(scale);
  return std::make_unique<btSphereShape>(radius_ * std::max({s.x, s.y, s.z}));
}

}  // namespace vantor
