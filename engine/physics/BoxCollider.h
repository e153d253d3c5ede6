#pragma once
#include "engine/physics/Collider.h"

namespace vantor {

class BoxCollider : public Collider {
 public:
  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& size);  // full edge lengths in the object's space

  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;

 private:
  Vec3 size_{1.0f};
};

}  // namespace vantor
