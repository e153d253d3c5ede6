#pragma once
// The turn-and-tilt drive: the car always rolls forward at a fixed speed, the
// stick's horizontal axis steers it like a wheel, the visible body leans into
// the turn, the wheel streaks draw and a drift sound plays while turning, and the
// same hold button gives the boost push.
#include "engine/core/GameObject.h"
#include "game/car/BoostedDrive.h"

namespace vantor {
class AudioSource;
class TrailRenderer;
}  // namespace vantor

namespace vantor::game {

class VantorCarController : public BoostedDrive {
 public:
  VantorCarController() { drainSpeed = 70.0f; }

  Ref<GameObject> carModel;
  float moveSpeed = 50.0f;
  float turnSpeed = 3.0f;
  float maxSpeed = 20.0f;
  Ref<TrailRenderer> leftTrail, rightTrail;
  Ref<GameObject> leftWheel, rightWheel;
  float MIN_LEFT_TILT = 0.0f, MAX_RIGHT_TILT = 360.0f;
  float tilt = 3.0f;
  float turnDirection = 1.0f;
  float maxLeftTilt = 7.0f;
  float minRightTilt = 352.0f;
  float steerAngle = 0.0f;
  GameObject* boostEffect = nullptr;
  AudioSource* driftSound = nullptr;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

  void EnableTrailEffects();
  void DisableTrailEffects();

 private:
  void TurnModelByTouch();
  void LevelModel();
  void MoveForward();
  void Boost();
  void SetTrailsEmitting(bool on);
  void RegisterAutomation();
};

}  // namespace vantor::game
