/*
 * Keeps a body's settings in RigidbodyState and pushes them into the Bullet body it owns. Changes
 * to mass, gravity or constraints go through ApplyMassAndFlags, which sets mass, flags, gravity,
 * damping and axis locks again together. Enabling registers the component with its PhysicsWorld;
 * while state_->world is set, the pose is read from the Bullet body, otherwise from the transform.
 * Velocities and forces act on dynamic bodies only, whereas kinematic ones are steered by writing
 * the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsObjects.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidbodyState.h"

namespace vantor {
namespace {

// Our drag slows a body by 1 / (1 + drag * dt) per step; Bullet's damping is
// the fraction lost per second, so convert for the fixed step.
float DampingForDrag(float drag) {
  // With drag 1 and a step of 0.02 s, one step keeps 1 / 1.02 = 0.9804 of the speed; over the 50
  // steps of a second that leaves 0.3715, so the damping is 0.6285. Drag 0 gives 0.
  float dt = Time::fixedDeltaTime;
  return 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
}

// Bullet scales forces by these factors per axis, so 0 locks an axis: FreezePositionY alone gives
// the linear factor (1, 0, 1).
btVector3 FreeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return btVector3(HasFlag(c, x) ? 0.0f : 1.0f, HasFlag(c, y) ? 0.0f : 1.0f, HasFlag(c, z) ? 0.0f : 1.0f);
}

bool ReportIfNotFinite(const Vec3& v, const Rigidbody& body, const char* what) {
  if (bullet::IsFinite(v)) return false;
  Log::Errorf("rigidbody on \"{}\": {} is not a finite number, ignored", body.gameObject().name, what);
  return true;
}

}  // namespace

RigidbodyState::RigidbodyState() {
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &empty, btVector3(0, 0, 0));
  body = std::make_unique<btRigidBody>(info);
  // Well under Bullet's defaults of 0.8 and 1.0, so a slowly moving body is not put to sleep
  // early.
  body->setSleepingThresholds(0.05f, 0.05f);
}

Rigidbody::Rigidbody() : state_(std::make_unique<RigidbodyState>()) {
  TagObject(*state_->body, *this);
  ApplyMassAndFlags();
}

// The Bullet body is freed with state_, so it has to leave the world first.
Rigidbody::~Rigidbody() {
  if (state_->world) state_->world->Remove(*this);
}

float Rigidbody::mass() const { return state_->mass; }
void Rigidbody::SetMass(float mass) {
  // Negated so that NaN fails too; zero is refused because Bullet takes mass 0 to mean a static
  // body.
  if (!(std::isfinite(mass) && mass > 0.0f)) {
    Log::Errorf("rigidbody on \"{}\": mass {} must be positive, kept at {}", gameObject().name, mass, state_->mass);
    return;
  }
  state_->mass = mass;
  ApplyMassAndFlags();
}

float Rigidbody::drag() const { return state_->drag; }
void Rigidbody::SetDrag(float drag) {
  // Negative, NaN and infinite drag all become 0.
  state_->drag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
  state_->body->setDamping(DampingForDrag(state_->drag), DampingForDrag(state_->angularDrag));
}

float Rigidbody::angularDrag() const { return state_->angularDrag; }
void Rigidbody::SetAngularDrag(float drag) {
  state_->angularDrag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
  state_->body->setDamping(DampingForDrag(state_->drag), DampingForDrag(state_->angularDrag));
}

bool Rigidbody::isKinematic() const { return state_->kinematic; }
void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == state_->kinematic) return;
  state_->kinematic = kinematic;
  if (state_->world)
    state_->world->Rebuild(*this);
  else
    ApplyMassAndFlags();
}

bool Rigidbody::useGravity() const { return state_->gravity; }
void Rigidbody::SetUseGravity(bool gravity) {
  state_->gravity = gravity;
  ApplyMassAndFlags();
}

RigidbodyConstraints Rigidbody::constraints() const { return state_->constraints; }
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  state_->constraints = constraints;
  ApplyMassAndFlags();
}

Vec3 Rigidbody::velocity() const { return bullet::ToVec3(state_->body->getLinearVelocity()); }
void Rigidbody::SetVelocity(const Vec3& velocity) {
  if (state_->kinematic || ReportIfNotFinite(velocity, *this, "velocity")) return;
  // Bullet stores a velocity as given, so locked axes are zeroed here: (3, 5, 0) with Y frozen
  // becomes (3, 0, 0).
  state_->body->setLinearVelocity(bullet::ToBt(velocity) * state_->body->getLinearFactor());
  // Bullet does not move a sleeping body, whatever its velocity.
  state_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return bullet::ToVec3(state_->body->getAngularVelocity()); }
void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
  if (state_->kinematic || ReportIfNotFinite(velocity, *this, "angular velocity")) return;
  state_->body->setAngularVelocity(bullet::ToBt(velocity) * state_->body->getAngularFactor());
  state_->body->activate(true);
}

Vec3 Rigidbody::position() const {
  return state_->world ? bullet::ToVec3(state_->body->getWorldTransform().getOrigin()) : transform().position();
}

void Rigidbody::SetPosition(const Vec3& position) {
  if (ReportIfNotFinite(position, *this, "position")) return;
  // The transform is written first, since Teleport is handed only the component and not the new
  // pose.
  transform().SetPosition(position);
  if (state_->world) state_->world->Teleport(*this);
}

Quat Rigidbody::rotation() const {
  return state_->world ? bullet::ToQuat(state_->body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::SetRotation(const Quat& rotation) {
  if (!bullet::IsFinite(rotation)) {
    Log::Errorf("rigidbody on \"{}\": rotation is not a finite number, ignored", gameObject().name);
    return;
  }
  transform().SetRotation(rotation);
  if (state_->world) state_->world->Teleport(*this);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (state_->kinematic || ReportIfNotFinite(force, *this, "force")) return;
  btRigidBody& b = *state_->body;
  btVector3 f = bullet::ToBt(force);
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    // Bullet divides by the mass again, which cancels it: at mass 2, acceleration 5 becomes force
    // 10 and still yields 5.
    case ForceMode::Acceleration: b.applyCentralForce(f * state_->mass); break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b.applyCentralImpulse(f * state_->mass); break;
  }
  b.activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (state_->kinematic || ReportIfNotFinite(torque, *this, "torque")) return;
  btRigidBody& b = *state_->body;
  btVector3 t = bullet::ToBt(torque);
  switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    case ForceMode::Acceleration:
      // Inertia differs per axis, so no single factor cancels it as mass does above; one step's
      // gain goes straight into the velocity instead: 10 rad/s² over 0.02 s adds 0.2 rad/s.
      b.setAngularVelocity(b.getAngularVelocity() + t * Time::fixedDeltaTime * b.getAngularFactor());
      break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor()); break;
  }
  b.activate(true);
}

void Rigidbody::MovePosition(const Vec3& position) {
  if (!state_->kinematic) {
    SetPosition(position);
    return;
  }
  // No Teleport for a kinematic body: only its transform changes, and the body follows that in the
  // step.
  if (!ReportIfNotFinite(position, *this, "position")) transform().SetPosition(position);
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  if (!state_->kinematic) {
    SetRotation(rotation);
    return;
  }
  if (bullet::IsFinite(rotation)) transform().SetRotation(rotation);
}

// An unregistered body never counts as asleep, nor does a kinematic one, which stays in
// DISABLE_DEACTIVATION.
bool Rigidbody::IsSleeping() const { return state_->world && !state_->body->isActive(); }
void Rigidbody::WakeUp() { state_->body->activate(true); }

void Rigidbody::OnEnable() { PhysicsWorld::Of(world()).Add(*this); }

void Rigidbody::OnDisable() {
  if (state_->world) state_->world->Remove(*this);
}

void Rigidbody::OnDestroy() { OnDisable(); }

// Callers change RigidbodyState first, then call this. It also wakes a dynamic body, so that new
// settings act on one at rest.
void Rigidbody::ApplyMassAndFlags() {
  RigidbodyState& s = *state_;
  btRigidBody& b = *s.body;
  if (s.kinematic) {
    b.setMassProps(0.0f, btVector3(0, 0, 0));
    // Must follow setMassProps, which marks a body of mass 0 as static.
    b.setCollisionFlags((b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                        ~btCollisionObject::CF_STATIC_OBJECT);
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = b.getCollisionShape();
    // The empty shape has no inertia to compute, and Bullet asserts if asked. Inertia then stays
    // zero, which Bullet treats as no response to torque.
    if (shape && shape != &s.empty) shape->calculateLocalInertia(s.mass, inertia);
    b.setMassProps(s.mass, inertia);
    b.setCollisionFlags(b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    // Forced, because setActivationState leaves DISABLE_DEACTIVATION in place and a formerly
    // kinematic body could then never sleep.
    b.forceActivationState(ACTIVE_TAG);
    b.setDeactivationTime(0.0f);
  }
  // Without this flag Bullet's world would put its own gravity back on the body when it is added.
  b.setFlags(s.gravity ? b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  btVector3 worldGravity = s.world ? bullet::ToBt(s.world->gravity()) : btVector3(0, -9.81f, 0);
  // Comes after setMassProps, as Bullet turns the acceleration into a force with the mass it has
  // then.
  b.setGravity(s.gravity && !s.kinematic ? worldGravity : btVector3(0, 0, 0));
  b.setDamping(DampingForDrag(s.drag), DampingForDrag(s.angularDrag));
  const RigidbodyConstraints c = s.constraints;
  b.setLinearFactor(FreeAxes(c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                             RigidbodyConstraints::FreezePositionZ));
  b.setAngularFactor(FreeAxes(c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                              RigidbodyConstraints::FreezeRotationZ));
  // setMassProps changes only the local inertia; this derives the world-space one from it and the
  // body's rotation.
  b.updateInertiaTensor();
}

}  // namespace vantor
