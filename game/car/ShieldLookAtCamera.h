#pragma once
// Keeps the shield's forward axis pointing at the main camera.
#include "engine/core/Component.h"

namespace vantor::game {

class ShieldLookAtCamera : public Component {
 public:
  void Update() override;
};

}  // namespace vantor::game
