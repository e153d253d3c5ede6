#pragma once
// Decides which pairs of objects Bullet may even consider: the layer matrix,
// ignored pairs, and the rule that at least one side must move (a kinematic
// body only pairs with static things through a trigger).
#include <btBulletCollisionCommon.h>

namespace vantor {

class LayerCollisionMatrix;

class CollisionFilter : public btOverlapFilterCallback {
 public:
  explicit CollisionFilter(const LayerCollisionMatrix& layers) : layers_(layers) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const;

 private:
  const LayerCollisionMatrix& layers_;
};

}  // namespace vantor
