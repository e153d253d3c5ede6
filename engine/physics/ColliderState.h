#pragma once
// The physics world's bookkeeping for one collider (internal to engine/physics).
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"

namespace vantor {

class Collider;
class PhysicsWorld;
class Rigidbody;

struct ColliderState {
  PhysicsWorld* world = nullptr;   // set while registered
  Rigidbody* body = nullptr;       // the body it moves with, if any
  uint64_t id = 0;                 // registration order: stable query order and pair keys
  std::unique_ptr<btCollisionShape> shape;
  // Own collision object: static colliders and triggers that follow a body.
  // Solid colliders of a body are part of the body's own object instead.
  std::unique_ptr<btCollisionObject> object;
  int childIndex = -1;             // index among the body's solid colliders
  size_t listIndex = 0;            // slot in the world's or body's list
  btTransform offset = btTransform::getIdentity();  // pose relative to the body
  uint64_t poseStamp = 0;
  Vec3 scale{1.0f};
  int layer = 0;
  std::vector<Collider*> ignored;  // IgnoreCollision partners

  btCollisionObject* collisionObject() const;
};

}  // namespace vantor
