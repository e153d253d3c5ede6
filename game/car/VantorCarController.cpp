/*
 * Drives the car in two rhythms: Update turns the stick into steering, lean, trails and sound,
 * while FixedUpdate sets the rolling speed and steps the boost. The stick reading and the gauge
 * live in the base class; steerAngle and turnDirection carry the steering between the steps here.
 * Model, wheels, trails and sounds may be absent, so each is tested before use.
 */
#include "game/car/VantorCarController.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Automation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"

namespace vantor::game {
namespace {
constexpr float kWheelLock = 40.0f;
// Measured against steerAngle, which is the stick times 40, so the drift sound needs a stick
// beyond 0.25: 0.2 gives 8 degrees and stays quiet, 0.3 gives 12 and starts it.
constexpr float kDriftAngle = 10.0f;
constexpr float kBoostRampPerSecond = 2500.0f;
}  // namespace

void VantorCarController::Awake() { RegisterAutomation(); }

void VantorCarController::Update() {
  ShowGauge();
  if (!CarControllingEnabled) return;
  ReadControls();
  TurnModelByTouch();
}

void VantorCarController::TurnModelByTouch() {
  if (!CarMovementEnabled) return;
  steerAngle = horizontalInput * kWheelLock;
  if (horizontalInput != 0.0f) {
    turnDirection = horizontalInput;
    // The turn rate follows the stick: with turnSpeed 3, half stick gives 1.5 and full stick 3.
    if (carRigidbody) carRigidbody->SetAngularVelocity(transform().up() * (turnDirection * turnSpeed));
    if (GameObject* model = carModel.get()) {
      Transform& t = model->transform();
      // The lean builds up by tilt degrees per call and is then held in range. From level with the
      // stick at -1 and the default values, z goes 3, 6, then 9 is cut to 7.
      t.Rotate(math::kForward, -tilt * turnDirection, Space::Self);
      Vec3 angles = t.localEulerAngles();
      // Only a snapped stick leans the body; any other reading levels it.
      if (turnDirection == 1.0f) angles.z = math::Clamp(angles.z, minRightTilt, MAX_RIGHT_TILT);
      else if (turnDirection == -1.0f) angles.z = math::Clamp(angles.z, MIN_LEFT_TILT, maxLeftTilt);
      else angles.z = 0.0f;
      t.SetLocalEulerAngles(angles);
    }
    SetTrailsEmitting(true);
    // The angle matters just for starting the sound; once playing, it is stopped in the branch for
    // a centred stick.
    if (driftSound && !driftSound->isPlaying() && std::fabs(steerAngle) > kDriftAngle) driftSound->Play();
  } else {
    SetTrailsEmitting(false);
    // Without this the body would keep the spin from the last steering call after the stick is
    // released.
    if (carRigidbody) carRigidbody->SetAngularVelocity(Vec3(0.0f));
    LevelModel();
    if (driftSound && driftSound->isPlaying()) driftSound->Stop();
  }
  for (GameObject* wheel : {leftWheel.get(), rightWheel.get()})
    if (wheel) wheel->transform().SetLocalEulerAngles({0.0f, steerAngle, 0.0f});
}

// The share closed per call is turnSpeed limited to 1, so the default of 3 levels the body in one
// call and a value below 1 eases it over several.
void VantorCarController::LevelModel() {
  GameObject* model = carModel.get();
  if (!model) return;
  const float f = math::Clamp01(turnSpeed);
  const Vec3 a = model->transform().localEulerAngles();
  model->transform().SetLocalEulerAngles(
      {math::LerpAngle(a.x, 0.0f, f), math::LerpAngle(a.y, 0.0f, f), math::LerpAngle(a.z, 0.0f, f)});
}

void VantorCarController::FixedUpdate() {
  // MoveForward replaces the whole velocity, so it must come before Boost; the other way round, it
  // would wipe out any velocity the boost step had added.
  if (CarMovementEnabled) MoveForward();
  Boost();
}

void VantorCarController::MoveForward() {
  if (!carRigidbody) return;
  Vec3 v = carRigidbody->rotation() * math::kForward * moveSpeed;
  // The lower of moveSpeed and maxSpeed wins: with the defaults, 50 is cut to 20 along the nose.
  if (glm::length(v) > maxSpeed) v = math::Normalize(v) * maxSpeed;
  carRigidbody->SetVelocity(v);
}

void VantorCarController::Boost() {
  const BoostStep step = StepBoost(kBoostRampPerSecond);
  // Held leaves the effect as it is; it is switched on while pushing and off otherwise.
  if (boostEffect && step != BoostStep::Held) boostEffect->SetActive(step == BoostStep::Pushing);
}

void VantorCarController::SetTrailsEmitting(bool on) {
  for (TrailRenderer* trail : {leftTrail.get(), rightTrail.get()})
    if (trail) trail->emitting = on;
}

// Handing the car back to the other drive leaves nothing leaning, drawing or screeching.
void VantorCarController::OnDisable() {
  SetTrailsEmitting(false);
  LevelModel();
  if (driftSound && driftSound->isPlaying()) driftSound->Stop();
}

void VantorCarController::EnableTrailEffects() {
  for (TrailRenderer* trail : {leftTrail.get(), rightTrail.get()})
    if (trail) trail->gameObject().SetActive(true);
}

void VantorCarController::DisableTrailEffects() {
  for (TrailRenderer* trail : {leftTrail.get(), rightTrail.get()})
    if (trail) trail->gameObject().SetActive(false);
}

void VantorCarController::RegisterAutomation() {
  const std::string cls = "VantorCarController";
  Automation::RegisterField(cls, "CarControllingEnabled", this,
                            [this] { return Automation::FormatBool(CarControllingEnabled); });
  Automation::RegisterField(cls, "steerAngle", this, [this] { return Automation::FormatFloat(steerAngle); });
  Automation::RegisterField(cls, "lean", this, [this] {
    GameObject* model = carModel.get();
    return Automation::FormatFloat(model ? std::round(model->transform().localEulerAngles().z) : 0.0f);
  });
  Automation::RegisterField(cls, "isDrifting", this,
                            [this] { return Automation::FormatBool(driftSound && driftSound->isPlaying()); });
  Automation::RegisterField(cls, "currentBoost", this, [this] { return Automation::FormatFloat(currentBoost); });
  Automation::RegisterField(cls, "isBoosting", this, [this] { return Automation::FormatBool(isBoosting); });
  Automation::RegisterField(cls, "isMoving", this, [this] {
    return Automation::FormatBool(carRigidbody && glm::length(carRigidbody->velocity()) > 1.0f);
  });
  RegisterOperation("StunCar", [this] { StunCar(); });
}

}  // namespace vantor::game
