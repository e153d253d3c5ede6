/*
 * Keeps the camera on its target's x and z while its height stays as set.
 */
#include "game/presentation/MinimapCamera.h"

#include "engine/app/Automation.h"

namespace vantor::game {

void MinimapCamera::Awake() {
  Automation::RegisterField("MinimapCamera", "following", this,
                            [this] { return Automation::FormatBool(static_cast<bool>(followTarget)); });
}

void MinimapCamera::LateUpdate() {
  // A target that is gone or not set leaves the camera where it was.
  GameObject* target = followTarget.get();
  if (!target) return;
  const Vec3 at = target->transform().position();
  transform().SetPosition({at.x, transform().position().y, at.z});
}

}  // namespace vantor::game
