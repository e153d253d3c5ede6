#pragma once
// Keeps the minimap camera above its target at the camera's own height. A target
// that is destroyed is let go: the camera stays where it was.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vantor::game {

class MinimapCamera : public Component {
 public:
  Ref<GameObject> followTarget;

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace vantor::game
