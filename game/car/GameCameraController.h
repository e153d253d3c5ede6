#pragma once
// Moves a camera smoothly after the player's car, above and behind it, and keeps
// it aimed at the car, while following is switched on.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor::game {

class GameCameraController : public Component {
 public:
  Transform* target = nullptr;
  float smoothSpeed = 0.125f;
  Vec3 offset{0.0f, 20.0f, -25.0f};
  bool CameraFollowEnabled = false;

  void Awake() override;
  void Update() override;
  void AutoFindTarget();
};

}  // namespace vantor::game
