#pragma once
#include "engine/physics/Collider.h"

namespace vantor {

class CapsuleCollider : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  float radius() const { return radius_; }
  void SetRadius(float radius);
  // Full length including both caps; never less than twice the radius.
  float height() const { return height_; }
  void SetHeight(float height);
  Axis direction() const { return direction_; }
  void SetDirection(Axis axis);

  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

}  // namespace vantor
