/*
 * Update settles the yaw and LateUpdate builds the pose from it, so a frame's drag is in the angle
 * before the camera is placed. The position is rebuilt from the target, offset and zoom each frame
 * and then turned by the whole yaw, so no rotation accumulates in the transform.
 */
#include "game/economy/MenuCameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Automation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/economy/RotatingCarController.h"

namespace vantor::game {

void MenuCameraController::Awake() {
  Automation::RegisterField("MenuCameraController", "currentYaw", this,
                            [this] { return Automation::FormatFloat(currentYaw); });
}

float MenuCameraController::TargetYaw() const { return target->eulerAngles().y; }

// Turns the camera, position and orientation, about the vertical line through the target.
void MenuCameraController::Orbit(float degrees) {
  const Quat turn = math::Euler(0.0f, degrees, 0.0f);
  const Vec3 pivot = target->position();
  Transform& camera = transform();
  camera.SetPositionAndRotation(pivot + turn * (camera.position() - pivot), turn * camera.rotation());
}

void MenuCameraController::Start() {
  const Vec3 p = target->position();
  transform().SetPosition(currentZoom * (p + offset));
  transform().LookAt(p + pitch * math::kUp);
  currentYaw = TargetYaw();
  Orbit(currentYawOffset + currentYaw);
}

float MenuCameraController::EaseYaw(float yaw, float rest, float dt) {
  // The difference is folded into -180 to 180 before it is scaled: from 350 to 10, fmod gives
  // -340, which becomes 20, so the yaw rises through 360 instead of sweeping back.
  float d = std::fmod(rest - yaw, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return yaw + d * std::clamp(dt, 0.0f, 1.0f);
}

void MenuCameraController::Update() {
  if (rotatingCar && rotatingCar->CanRotateCamera) {
    t = 0.0f;
    const float h = Input::GetAxis("Mouse X") + rotatingCar->TakeTouchDrag();
    currentYaw += h * sensitivity * Time::deltaTime;
    return;
  }
  // The timer starts at kRestDelay, so easing needs no wait until a first press resets it.
  t += Time::deltaTime;
  if (t < kRestDelay) return;
  currentYaw = EaseYaw(currentYaw, currentYawOffset, Time::deltaTime);
}

void MenuCameraController::LateUpdate() {
  const Vec3 p = target->position();
  transform().SetPosition(currentZoom * (p + offset));
  Orbit(currentYaw + TargetYaw());
  transform().LookAt(p + pitch * math::kUp);
}

}  // namespace vantor::game
