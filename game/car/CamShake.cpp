/*
 * Drives the follow camera's noise gain and field of view, reachable through a static instance.
 * Shake sets the gain and a countdown that Update runs down, while field-of-view changes run as a
 * routine of their own.
 */
#include "game/car/CamShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/car/VirtualFollowCamera.h"

namespace vantor::game {
namespace {
constexpr float kFovChangeSeconds = 0.25f;
}

void CamShake::Awake() {
  instance = this;
  virtualCamera = GetComponent<VirtualFollowCamera>();
  channelPerlin = virtualCamera ? &virtualCamera->noise : nullptr;
}

void CamShake::OnDestroy() {
  // A newer instance may have taken over; it must not be cleared.
  if (instance == this) instance = nullptr;
}

void CamShake::Update() {
  shakeTimer -= Time::deltaTime;
  // The shake ends at once; there is no fade.
  if (shakeTimer <= 0.0f && channelPerlin) channelPerlin->amplitudeGain = 0.0f;
}

// A new shake replaces the gain and time of the running one; they do not add up.
void CamShake::Shake(float intensity, float time) {
  if (channelPerlin) channelPerlin->amplitudeGain = intensity;
  shakeTimer = time;
}

void CamShake::Fov80() { AnimateFov(80.0f); }
void CamShake::Fov70() { AnimateFov(70.0f); }

void CamShake::AnimateFov(float target) {
  // Two running changes would both write the lens. The new one starts from wherever the old one
  // stopped.
  StopRoutine(enumerator);
  enumerator = StartRoutine(FovAnim(target, kFovChangeSeconds));
}

Routine CamShake::FovAnim(float target, float duration) {
  if (!virtualCamera) co_return;
  const float start = virtualCamera->lens.fieldOfView;
  float time = 0.0f;
  while (time < duration) {
    time += Time::deltaTime;
    virtualCamera->lens.fieldOfView = start + (target - start) * math::SmoothStep01(time / duration);
    co_await NextFrame();
  }
  virtualCamera->lens.fieldOfView = target;
}

}  // namespace vantor::game
