#pragma once
// Turns the stick into motion: the body turns smoothly toward the stick's
// direction in the arena (stick up = +Z, right = +X) and always drives along its
// own nose at the car's speed; a hold button gives a ramping push that drains a
// gauge. It also steers and spins the visible wheels, feeds the wheel smoke by
// speed and colours the wheel streaks while boosting.
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "game/car/BoostedDrive.h"

namespace vantor {
class AudioSource;
class ParticleSystem;
class TrailRenderer;
}  // namespace vantor

namespace vantor::game {

// The emission settings of one wheel-smoke emitter, reached through the emitter
// (which belongs to a body that may be gone).
class EmissionHandle {
 public:
  EmissionHandle() = default;
  explicit EmissionHandle(ParticleSystem* system);
  explicit operator bool() const { return static_cast<bool>(system_); }
  void SetRateOverTime(float rate);
  float rateOverTime() const;

 private:
  Ref<ParticleSystem> system_;
};

class VantorEightDirectionCarController : public BoostedDrive {
 public:
  float maxSpeed = 0.0f;
  float turnSpeed = 3.0f;
  float accelerationSpeed = 5.0f;
  float currentSpeed = 0.0f;
  // Parts of the current body; it may be removed while the car lives on.
  Ref<ParticleSystem> leftTrail, rightTrail;
  EmissionHandle emissionL, emissionR;
  Ref<TrailRenderer> leftTR, rightTR;
  Ref<GameObject> leftWheel, rightWheel;
  Ref<GameObject> leftWheelChild, rightWheelChild;
  Ref<GameObject> leftRearWheel, rightRearWheel;
  Vec2 inputDirection{0.0f};
  float targetAngle = 0.0f;
  Quat targetRotation{1, 0, 0, 0};
  bool isTrailColorSet = false;
  Color trailStartColor{1.0f, 0.0f, 0.0f, 0.5f};
  float clwa = 0.0f, crwa = 0.0f;
  AudioSource* boostSound = nullptr;
  int EngineSoundIndex = 0;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  void EmissionModuleSet();
  void EnableJoystick();
  void CarDied();
  void EnableTrailEffects();
  void DisableTrailEffects();

  static float ClampAngle(float angle, float min, float max);
  static float NormalizeAngle(float angle);

 private:
  void GetInputs();
  void MoveForward();
  void Boost();
  void PlayBoostEffect();
  void StopBoostEffect();
  void RotateCarEightDirections();
  void SetTrailEffectsVelocity();
  void RotateWheels();
  void SetTrailLook(float width, const Color& color);
  void SetTrailsActive(bool active);
  bool HasDirection() const;
  void RegisterAutomation();
};

}  // namespace vantor::game
