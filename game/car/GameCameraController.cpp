/*
 * Eases the camera toward a fixed world offset from the tagged player, which is looked up once on
 * waking, then turns it to face the car.
 */
#include "game/car/GameCameraController.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace vantor::game {

void GameCameraController::Awake() { AutoFindTarget(); }

void GameCameraController::AutoFindTarget() {
  GameObject* player = world().FindWithTag("Player");
  target = player ? &player->transform() : nullptr;
}

void GameCameraController::Update() {
  if (!CameraFollowEnabled || !target) return;
  Transform& self = transform();
  const Vec3 p = self.position();
  const Vec3 goal = target->position() + offset;
  // Covers a share of the remaining distance; the clamp stops a long frame from overshooting.
  self.SetPosition(p + (goal - p) * math::Clamp01(smoothSpeed * Time::deltaTime));
  self.LookAt(target->position());
}

}  // namespace vantor::game
