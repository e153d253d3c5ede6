#pragma once
// Gives the shield's material the bubble's place on the screen, for its lens look.
#include "engine/core/Component.h"

namespace vantor {
class MeshRenderer;
}

namespace vantor::game {

class ShieldMagnifyingObject : public Component {
 public:
  MeshRenderer* _renderer = nullptr;

  void Start() override;
  void Update() override;

 private:
  bool drawn_ = true;  // a run without a window never shows the lens
};

}  // namespace vantor::game
