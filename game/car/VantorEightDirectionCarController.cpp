/*
 * Update reads the stick into inputDirection, targetAngle and targetRotation and poses the wheels;
 * FixedUpdate uses those values to move, boost and turn the rigid body. Velocity is blended toward
 * the nose, not the stick, so the car swings round in an arc as its heading catches up. A centred
 * stick stops both drive and turning, leaving the car to coast. Body parts are held by references
 * that may be empty, and EmissionModuleSet must link the smoke emitters before their rate can
 * follow the speed.
 */
#include "game/car/VantorEightDirectionCarController.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Automation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/controls/VantorCustomButtonController.h"
#include "game/controls/ZekVariableJoystick.h"

namespace vantor::game {
namespace {

constexpr float kBoostRampPerSecond = 2048.0f;
constexpr float kMaxWheelYaw = 40.0f;
constexpr float kWheelSpinFactor = 90.0f;
// Smoke grows by 5 per unit of speed up to 100: speed 8 gives 40, and from 20 upward the rate
// stays flat.
constexpr float kSmokePerSpeed = 5.0f, kMaxSmokeRate = 100.0f;
constexpr float kTrailWidth = 0.15f, kBoostTrailWidth = 0.3f;
const Color kBoostTrailColor{0.0f, 1.0f, 1.0f, 1.0f};

// A pivot turned to a world heading, then held within the steering lock of the body.
void SteerPivot(GameObject* pivot, float fromHeading, float goal, float t) {
  if (!pivot) return;
  Transform& tr = pivot->transform();
  // The heading is set in the world, then limited relative to the body: with the body at 0 and a
  // goal of 90, a full step gives a local yaw of 90, which is cut to 40.
  tr.SetRotation(math::AngleAxis(math::LerpAngle(fromHeading, goal, t), math::kUp));
  Vec3 local = tr.localEulerAngles();
  local.y = VantorEightDirectionCarController::ClampAngle(local.y, -kMaxWheelYaw, kMaxWheelYaw);
  tr.SetLocalEulerAngles(local);
}

void Spin(GameObject* wheel, float degrees) {
  if (wheel) wheel->transform().Rotate(math::kRight, degrees, Space::Self);
}

}  // namespace

EmissionHandle::EmissionHandle(ParticleSystem* system) : system_(system) {}

// Looks the emitter up at each call, so a write after the body has gone is ignored and the getter
// returns 0.
void EmissionHandle::SetRateOverTime(float rate) {
  if (ParticleSystem* s = system_.get()) s->emission.rateOverTime = rate;
}

float EmissionHandle::rateOverTime() const {
  ParticleSystem* s = system_.get();
  return s ? s->emission.rateOverTime : 0.0f;
}

void VantorEightDirectionCarController::Awake() { RegisterAutomation(); }

void VantorEightDirectionCarController::Update() {
  ShowGauge();
  if (!CarControllingEnabled) return;
  GetInputs();
  RotateWheels();
  if (carRigidbody) currentSpeed = glm::length(carRigidbody->velocity());
}

void VantorEightDirectionCarController::FixedUpdate() {
  if (!CarControllingEnabled) return;
  // The order matters: the blend toward cruising speed comes first and the boost acts on its
  // result. Turning comes last, so the blend uses the heading from the step before.
  MoveForward();
  if (boostButton && boostButton->isControl) {
    Boost();
  } else if (boostSound && boostSound->isPlaying()) {
    // Without isControl the boost step is skipped, and StopBoostEffect with it, so the sound has
    // to be silenced here.
    boostSound->Stop();
  }
  RotateCarEightDirections();
  if (carRigidbody) currentSpeed = glm::length(carRigidbody->velocity());
}

void VantorEightDirectionCarController::GetInputs() {
  ReadControls();
  inputDirection = math::Normalize(Vec2(horizontalInput, verticalInput));
  // x first: 0 for stick up (+Z), 90 for stick right (+X).
  targetAngle = std::atan2(inputDirection.x, inputDirection.y) * math::kRad2Deg;
  targetRotation = math::AngleAxis(targetAngle, math::kUp);
}

bool VantorEightDirectionCarController::HasDirection() const {
  // Compares the squared length, which is near 1 for a normalised direction, so the tiny bound
  // just tells it from a zero vector.
  return glm::dot(inputDirection, inputDirection) >= 1e-10f;
}

void VantorEightDirectionCarController::MoveForward() {
  if (!CarMovementEnabled || !HasDirection() || !carRigidbody) return;
  const float step = Time::fixedDeltaTime;
  // maxSpeed is multiplied by the fixed step, so it is not in units per second: with a step of
  // 0.02, 1000 means 20 units per second.
  const Vec3 target = carRigidbody->rotation() * math::kForward * (maxSpeed * step);
  // This is the share of the speed gap closed per step. With acceleration 5 and a step of 0.02 it
  // is 0.1, so from rest toward 20 the speed goes 2, then 3.8. Changing the fixed step changes
  // both this and the target speed.
  const float a = math::Clamp01(accelerationSpeed * step);
  const Vec3 v = carRigidbody->velocity();
  carRigidbody->SetVelocity(v + (target - v) * a);
}

void VantorEightDirectionCarController::Boost() {
  switch (StepBoost(kBoostRampPerSecond)) {
    case BoostStep::Refilling: StopBoostEffect(); break;
    case BoostStep::Pushing: PlayBoostEffect(); break;
    case BoostStep::Held: break;
  }
}

void VantorEightDirectionCarController::PlayBoostEffect() {
  if (boostSound && !boostSound->isPlaying()) boostSound->Play();
  // The flag lets the streaks be restyled once per push, while the sound test above runs on each
  // pushing step and restarts a sound that has ended.
  if (isTrailColorSet) return;
  isTrailColorSet = true;
  SetTrailLook(kBoostTrailWidth, kBoostTrailColor);
}

void VantorEightDirectionCarController::StopBoostEffect() {
  if (boostSound && boostSound->isPlaying()) boostSound->Stop();
  if (!isTrailColorSet) return;
  isTrailColorSet = false;
  SetTrailLook(kTrailWidth, trailStartColor);
}

void VantorEightDirectionCarController::SetTrailLook(float width, const Color& color) {
  for (TrailRenderer* trail : {leftTR.get(), rightTR.get()}) {
    if (!trail) continue;
    trail->startWidth = width;
    trail->startColor = color;
  }
}

void VantorEightDirectionCarController::RotateCarEightDirections() {
  if (!CarMovementEnabled || !carRigidbody) return;
  // Collisions never leave the car spinning.
  carRigidbody->SetAngularVelocity(Vec3(0.0f));
  // With no direction the car keeps its heading. Otherwise each step closes a share of the angle
  // left, so the turn is quick at first and slows near the goal.
  if (HasDirection())
    carRigidbody->SetRotation(
        math::Lerp(carRigidbody->rotation(), targetRotation, math::Clamp01(Time::deltaTime * turnSpeed)));
  SetTrailEffectsVelocity();
}

// Uses carRigidbody untested; RotateCarEightDirections checks it before calling.
void VantorEightDirectionCarController::SetTrailEffectsVelocity() {
  const float rate = std::min(kSmokePerSpeed * glm::length(carRigidbody->velocity()), kMaxSmokeRate);
  emissionL.SetRateOverTime(rate);
  emissionR.SetRateOverTime(rate);
}

void VantorEightDirectionCarController::RotateWheels() {
  const Vec3 f = transform().forward();
  const Vec3 v = carRigidbody ? carRigidbody->velocity() : Vec3(0.0f);
  const float dt = Time::deltaTime;
  if (leftWheel) clwa = math::Heading(leftWheel->transform().rotation());
  if (rightWheel) crwa = math::Heading(rightWheel->transform().rotation());
  // Three times the body's turn factor, so the front wheels point to the new direction before the
  // body gets there.
  const float t = math::Clamp01(dt * turnSpeed * 3.0f);
  // With the stick centred the goal is the body's own heading, which brings the wheels back to
  // straight.
  const float goal = HasDirection() ? targetAngle : math::Heading(transform().rotation());
  SteerPivot(leftWheel.get(), clwa, goal, t);
  SteerPivot(rightWheel.get(), crwa, goal, t);
  // The wheels roll forward by the forward speed, also when the car slides back.
  const float spin = glm::length(f * glm::dot(f, v)) * kWheelSpinFactor * dt;
  // The front wheels roll on child objects because SteerPivot rewrites the pivot's rotation each
  // frame and would erase any spin put there. At 10 units per second and 60 frames per second,
  // each wheel turns 15 degrees a frame.
  for (GameObject* wheel : {leftWheelChild.get(), rightWheelChild.get(), leftRearWheel.get(), rightRearWheel.get()})
    Spin(wheel, spin);
}

// Brings an angle into -180 to 180 by whole turns: 350 becomes -10 and -190 becomes 170, while
// both ends stay as they are.
float VantorEightDirectionCarController::NormalizeAngle(float angle) {
  while (angle > 180.0f) angle -= 360.0f;
  while (angle < -180.0f) angle += 360.0f;
  return angle;
}

// Normalising first keeps small left turns intact: within -40 to 40, a yaw of 350 becomes -10,
// where clamping it directly would give 40. The bounds are normalised too, so min must still be
// below max afterwards.
float VantorEightDirectionCarController::ClampAngle(float angle, float min, float max) {
  return math::Clamp(NormalizeAngle(angle), NormalizeAngle(min), NormalizeAngle(max));
}

// Call again whenever leftTrail or rightTrail is given a new emitter, as the handles keep the ones
// they were made with.
void VantorEightDirectionCarController::EmissionModuleSet() {
  emissionL = EmissionHandle(leftTrail.get());
  emissionR = EmissionHandle(rightTrail.get());
}

void VantorEightDirectionCarController::EnableJoystick() {
  if (joystick) joystick->SetEnabled(true);
}

// Clears the stick, the held button and the boost flag together, so no input from the lost car
// carries on; the gauge level is not touched here.
void VantorEightDirectionCarController::CarDied() {
  horizontalInput = verticalInput = 0.0f;
  if (boostButton) boostButton->ButtonIsHolding = false;
  isBoosting = false;
  if (joystick) joystick->ResetHandlePosition();
}

// Switches the smoke objects, not the streaks drawn by leftTR and rightTR.
void VantorEightDirectionCarController::SetTrailsActive(bool active) {
  for (ParticleSystem* smoke : {leftTrail.get(), rightTrail.get()})
    if (smoke) smoke->gameObject().SetActive(active);
}

void VantorEightDirectionCarController::EnableTrailEffects() { SetTrailsActive(true); }
void VantorEightDirectionCarController::DisableTrailEffects() { SetTrailsActive(false); }

// currentSpeed is refreshed while CarControllingEnabled is set, so it and isMoving keep their last
// values when control is off. The heading is rounded to whole degrees, so 89.7 reads as 90, while
// the position is not rounded.
void VantorEightDirectionCarController::RegisterAutomation() {
  const std::string cls = "VantorEightDirectionCarController";
  Automation::RegisterField(cls, "currentSpeed", this, [this] { return Automation::FormatFloat(currentSpeed); });
  Automation::RegisterField(cls, "currentBoost", this, [this] { return Automation::FormatFloat(currentBoost); });
  Automation::RegisterField(cls, "isBoosting", this, [this] { return Automation::FormatBool(isBoosting); });
  Automation::RegisterField(cls, "disableBoost", this, [this] { return Automation::FormatBool(disableBoost); });
  Automation::RegisterField(cls, "isTrailColorSet", this, [this] { return Automation::FormatBool(isTrailColorSet); });
  // Whether the car is under way (above 1 unit per second), for scripts that only compare exactly.
  Automation::RegisterField(cls, "isMoving", this, [this] { return Automation::FormatBool(currentSpeed > 1.0f); });
  Automation::RegisterField(cls, "position", this, [this] {
    const Vec3 p = transform().position();
    return Automation::FormatFloat(p.x) + " " + Automation::FormatFloat(p.y) + " " + Automation::FormatFloat(p.z);
  });
  Automation::RegisterField(cls, "heading", this, [this] {
    return Automation::FormatFloat(std::round(math::Heading(transform().rotation())));
  });
}

}  // namespace vantor::game
