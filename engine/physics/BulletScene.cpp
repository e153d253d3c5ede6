#include "engine/physics/BulletScene.h"

namespace vantor {

btDefaultCollisionConstructionInfo BulletScene::PoolSizes() {
  // Bullet's default pools (4096 of each, about 4 MB, every page touched at start) dwarf a
  // match: a minute's drive at 32 cars peaks at 66 manifolds and 37 pooled algorithms, two
  // autoplayed matches at 128 cars at 194 and 123. Past a pool Bullet takes from the heap.
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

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
