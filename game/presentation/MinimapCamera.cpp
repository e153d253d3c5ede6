#include "game/presentation/MinimapCamera.h"

namespace vantor::game {

void MinimapCamera::LateUpdate() {
  GameObject* target = followTarget.get();
  if (!target) return;
  const Vec3 at = target->transform().position();
  transform().SetPosition({at.x, transform().position().y, at.z});
}

}  // namespace vantor::game
