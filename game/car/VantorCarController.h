#pragma once
// The turn-and-tilt drive: the car always rolls forward at a fixed speed, the
// stick's horizontal axis steers it like a wheel, the visible body leans into
// the turn, the wheel streaks draw and a drift sound plays while turning, and the
// same hold button gives the boost push.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vantor {
class AudioSource;
class Image;
class Rigidbody;
class TrailRenderer;
}  // namespace vantor

namespace vantor::game {

class VantorCustomButtonController;
class ZekVariableJoystick;

class VantorCarController : public Component {
 public:
  bool CarControllingEnabled = false;
  bool CarMovementEnabled = false;
  bool BoostingEnabled = false;
  Rigidbody* carRigidbody = nullptr;
  Ref<GameObject> carModel;
  float moveSpeed = 50.0f;
  float turnSpeed = 3.0f;
  float maxSpeed = 20.0f;
  Ref<TrailRenderer> leftTrail, rightTrail;
  Ref<GameObject> leftWheel, rightWheel;
  ZekVariableJoystick* joystick = nullptr;
  VantorCustomButtonController* boostButton = nullptr;
  float MIN_LEFT_TILT = 0.0f, MAX_RIGHT_TILT = 360.0f;
  float tilt = 3.0f;
  float turnDirection = 1.0f;
  float maxLeftTilt = 7.0f;
  float minRightTilt = 352.0f;
  float horizontalInput = 0.0f, verticalInput = 0.0f;
  float steerAngle = 0.0f;
  float regenerateSpeed = 7.0f;
  float drainSpeed = 70.0f;
  float boostThreshold = 0.0f;
  float maxBoostStrength = 1000.0f;
  float maxBoost = 100.0f;
  float boostStrength = 0.0f, currentBoost = 0.0f;
  Image* boostButtonImage = nullptr;
  GameObject* boostEffect = nullptr;
  bool isBoosting = false, disableBoost = false;
  AudioSource* driftSound = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

  void StunCar();
  void EnableTrailEffects();
  void DisableTrailEffects();

 private:
  void GetInputs();
  void TurnModelByTouch();
  void LevelModel();
  void MoveForward();
  void Boost();
  void SetTrailsEmitting(bool on);
  void RegisterAutomation();
};

}  // namespace vantor::game
