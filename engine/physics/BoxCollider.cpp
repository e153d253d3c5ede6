#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

namespace vantor {

void BoxCollider::SetSize(const Vec3& size) {
  size_ = Vec3(ValidSize(size.x, "box size x"), ValidSize(size.y, "box size y"), ValidSize(size.z, "box size z"));
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
  Vec3 half = 0.5f * size_ * glm::abs(scale);
  auto shape = std::make_unique<btBoxShape>(bullet::ToBt(half));
  // Bullet keeps the margin inside the box; small boxes need a margin to match.
  shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
  return shape;
}

}  // namespace vantor
