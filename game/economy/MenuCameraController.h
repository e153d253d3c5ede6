#pragma once
// The garage camera: orbits the display car, follows the player's drags and,
// three seconds after the last one, eases back to its resting angle.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor {
class Transform;
}

namespace vantor::game {

class RotatingCarController;

class MenuCameraController : public Component {
 public:
  static constexpr float kRestDelay = 3.0f;

  Transform* target = nullptr;
  Vec3 offset{0.0f};
  float sensitivity = 100.0f;
  float currentZoom = 100.0f;
  float pitch = 2.0f;
  float currentYawOffset = 0.0f;
  RotatingCarController* rotatingCar = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  float yaw() const { return currentYaw; }

  // The yaw one idle frame of dt seconds moves towards rest, the short way round.
  static float EaseYaw(float yaw, float rest, float dt);

 private:
  void Orbit(float degrees);
  float TargetYaw() const;

  float currentYaw = 35.0f;
  float t = kRestDelay;
};

}  // namespace vantor::game
