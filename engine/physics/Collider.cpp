/*
 * Holds what the collider shapes share: trigger flag, center, size checks and registration with
 * PhysicsWorld. Enabling adds the collider and disabling removes it; a change of shape rebuilds it
 * only while state_->world is set, and is otherwise just stored.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyState.h"

namespace vantor {
namespace {
constexpr float kMinimumSize = 1e-3f;
}  // namespace

btCollisionObject* ColliderState::collisionObject() const {
  // The collider's own object comes first, then the body of the rigidbody it is attached to; with
  // neither the result is null.
  if (object) return object.get();
  return body ? body->state().body.get() : nullptr;
}

Collider::Collider() : state_(std::make_unique<ColliderState>()) {}

Collider::~Collider() {
  if (state_->world) state_->world->Remove(*this);
  // Partners forget this collider, so no stale pointer is ever compared against.
  for (Collider* partner : state_->ignored) std::erase(partner->state_->ignored, this);
}

void Collider::SetTrigger(bool trigger) {
  // Setting the same value again skips the rebuild.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
  if (!(std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z))) {
    Log::Errorf("collider on \"{}\": center is not a finite number, kept at its previous value", gameObject().name);
    return;
  }
  center_ = center;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return state_->body; }

void Collider::OnEnable() { PhysicsWorld::Of(world()).Add(*this); }

void Collider::OnDisable() {
  if (state_->world) state_->world->Remove(*this);
}

void Collider::OnDestroy() { OnDisable(); }

void Collider::ShapeChanged() {
  if (state_->world) state_->world->Rebuild(*this);
}

float Collider::ValidSize(float value, const char* what) {
  // Zero, negative, tiny, infinite and NaN sizes all become 0.001, so the setters have a usable
  // size to store.
  if (std::isfinite(value) && value >= kMinimumSize) return value;
  Log::Errorf("collider {} of {} is not a positive finite size; using {}", what, value, kMinimumSize);
  return kMinimumSize;
}

}  // namespace vantor
