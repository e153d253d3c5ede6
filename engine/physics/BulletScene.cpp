#include "engine/physics/BulletScene.h"

namespace vantor {

BulletScene::BulletScene(const LayerCollisionMatrix& layers) : filter_(layers) {
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  world_.setGravity(btVector3(0, -9.81f, 0));
  // Static colliders sleep and are refreshed by hand when moved.
  world_.setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() {
  // Whatever is still registered belongs to components; they only need to be out of the world.
  for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
    world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
}

}  // namespace vantor
