/*
 * Builds a Bullet capsule from a radius, a full height and an axis; each setter ends in
 * ShapeChanged() so that a registered collider is rebuilt.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

namespace vantor {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = ValidSize(radius, "capsule radius");
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = ValidSize(height, "capsule height");
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  direction_ = axis;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
  Vec3 s = glm::abs(scale);
  int axis = static_cast<int>(direction_);
  float along = s[axis];
  // A capsule stays round, so the larger of the two cross scales applies.
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float r = radius_ * across;
  // Bullet wants the length between the cap centres: height 2 and radius 0.5 give 1. Less than two
  // radii gives 0, a sphere.
  float straight = std::max(height_ * along - 2.0f * r, 0.0f);
  switch (direction_) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(r, straight);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(r, straight);
    case Axis::Y: break;
  }
  return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace vantor
