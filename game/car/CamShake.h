#pragma once
// Sits on the virtual follow camera: a timed shake through the noise gain and the
// two field-of-view changes of the attack-range power-up.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace vantor::game {

class VirtualFollowCamera;
struct VirtualCameraNoise;

class CamShake : public Component {
 public:
  static inline CamShake* instance = nullptr;
  VirtualCameraNoise* channelPerlin = nullptr;
  VirtualFollowCamera* virtualCamera = nullptr;
  float shakeTimer = 0.0f;
  RoutineHandle enumerator;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Shake(float intensity, float time);
  void Fov80();
  void Fov70();
  Routine FovAnim(float target, float duration);

 private:
  void AnimateFov(float target);
};

}  // namespace vantor::game
