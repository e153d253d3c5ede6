/*
 * A sphere collider whose radius changes only through SetRadius, which ends by calling
 * ShapeChanged.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace vantor {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace vantor
