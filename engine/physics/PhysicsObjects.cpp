/*
 * Marks Bullet collision objects with the collider or body they stand for and reads that back. The
 * user pointer has no type, so the user index beside it records which cast is right, and the
 * readers test the index before they cast.
 */
#include "engine/physics/PhysicsObjects.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyState.h"

namespace vantor {
namespace {
// Bullet starts the user index at -1, so an untagged object matches neither value.
enum : int { kColliderObject = 1, kBodyObject = 2 };
}  // namespace

void TagObject(btCollisionObject& object, Collider& collider) {
  object.setUserPointer(&collider);
  object.setUserIndex(kColliderObject);
}

void TagObject(btCollisionObject& object, Rigidbody& body) {
  object.setUserPointer(&body);
  object.setUserIndex(kBodyObject);
}

bool IsTagged(const btCollisionObject& object) {
  return object.getUserIndex() == kColliderObject || object.getUserIndex() == kBodyObject;
}

ObjectInfo DescribeObject(const btCollisionObject& object) {
  ObjectInfo info;
  if (object.getUserIndex() == kColliderObject) {
    auto* collider = static_cast<const Collider*>(object.getUserPointer());
    const ColliderState& s = collider->state();
    info.known = true;
    info.layer = s.layer;
    info.body = s.body;
    info.trigger = collider->isTrigger();
    // A trigger that follows a dynamic body counts as dynamic here, although its own Bullet object
    // is flagged kinematic.
    info.dynamic = s.body && !s.body->state().kinematic;
  } else if (object.getUserIndex() == kBodyObject) {
    auto* body = static_cast<const Rigidbody*>(object.getUserPointer());
    info.known = true;
    info.layer = body->state().layer;
    info.body = body;
    info.dynamic = !body->state().kinematic;
  }
  return info;
}

// The child index matters only for a body with several solid colliders: with three, 2 gives the
// last one, while -1 and 3 give null. A lone solid collider may be the body's shape itself, with
// no compound to index, so it is returned whatever the index says.
Collider* ColliderOf(const btCollisionObject& object, int childIndex) {
  if (object.getUserIndex() == kColliderObject) return static_cast<Collider*>(object.getUserPointer());
  if (object.getUserIndex() != kBodyObject) return nullptr;
  const auto& solids = static_cast<Rigidbody*>(object.getUserPointer())->state().solids;
  if (solids.empty()) return nullptr;
  if (solids.size() == 1) return solids.front();
  return childIndex >= 0 && childIndex < static_cast<int>(solids.size()) ? solids[static_cast<size_t>(childIndex)]
                                                                        : nullptr;
}

// For a collider's own object this is the body it follows, or null when it is static.
Rigidbody* BodyOf(const btCollisionObject& object) {
  if (object.getUserIndex() == kColliderObject)
    return static_cast<Collider*>(object.getUserPointer())->state().body;
  if (object.getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(object.getUserPointer());
  return nullptr;
}

}  // namespace vantor
