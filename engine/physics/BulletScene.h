#pragma once
// The Bullet objects of one physics world, created and destroyed together
// (internal to engine/physics).
#include <btBulletDynamicsCommon.h>

#include "engine/physics/CollisionFilter.h"

namespace vantor {

// Bullet's dynamics world, telling which manifolds are the step's predictive ones:
// those that continuous collision made from a sweep ahead of a fast body.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  bool IsPredictive(const btPersistentManifold* manifold) const {
    return m_predictiveManifolds.findLinearSearch(const_cast<btPersistentManifold*>(manifold)) <
           m_predictiveManifolds.size();
  }
};

class BulletScene {
 public:
  explicit BulletScene(const LayerCollisionMatrix& layers);
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  DynamicsWorld& world() { return world_; }
  btCollisionDispatcher& dispatcher() { return dispatcher_; }
  const btDbvtBroadphase& broadphase() const { return broadphase_; }
  btOverlappingPairCache& pairs() { return *broadphase_.getOverlappingPairCache(); }
  const CollisionFilter& filter() const { return filter_; }

 private:
  static btDefaultCollisionConstructionInfo PoolSizes();

  CollisionFilter filter_;
  btDefaultCollisionConfiguration config_{PoolSizes()};
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  DynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
};

}  // namespace vantor
