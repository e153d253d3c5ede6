#pragma once
// The Bullet objects of one physics world, created and destroyed together
// (internal to engine/physics).
#include <btBulletDynamicsCommon.h>

#include "engine/physics/CollisionFilter.h"

namespace vantor {

class BulletScene {
 public:
  explicit BulletScene(const LayerCollisionMatrix& layers);
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  btDiscreteDynamicsWorld& world() { return world_; }
  btCollisionDispatcher& dispatcher() { return dispatcher_; }
  const btDbvtBroadphase& broadphase() const { return broadphase_; }
  btOverlappingPairCache& pairs() { return *broadphase_.getOverlappingPairCache(); }
  const CollisionFilter& filter() const { return filter_; }

 private:
  CollisionFilter filter_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
};

}  // namespace vantor
