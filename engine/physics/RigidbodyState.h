#pragma once
// The physics world's bookkeeping for one body (internal to engine/physics).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"

namespace vantor {

class Collider;
class PhysicsWorld;

struct RigidbodyState {
  RigidbodyState();

  btDefaultMotionState motion;
  btEmptyShape empty;                        // stands in while the body has no solid collider
  std::unique_ptr<btCompoundShape> compound; // several or offset solid colliders
  std::unique_ptr<btRigidBody> body;
  PhysicsWorld* world = nullptr;             // set while registered
  std::vector<Collider*> solids;             // compound child order
  std::vector<Collider*> triggers;           // own objects that follow the body
  size_t listIndex = 0;
  uint64_t poseStamp = 0;
  Vec3 scale{1.0f};
  int layer = 0;
  btVector3 preStepVelocity{0, 0, 0};
  bool hasPose = false;                      // pose taken from the transform at least once
  // A kinematic body's move over a frame of several fixed steps, a share each step:
  // made whole in the first, it would strike at that whole move's speed.
  btTransform glideFrom = btTransform::getIdentity(), glideTo = btTransform::getIdentity();
  int glideStep = 0, glideSteps = 0;

  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool kinematic = false;
  bool gravity = true;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
};

}  // namespace vantor
