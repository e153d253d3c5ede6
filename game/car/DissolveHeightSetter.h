#pragma once
// Tells the shield's material the world height from which its dissolve starts.
#include "engine/core/Component.h"

namespace vantor {
class MeshRenderer;
}

namespace vantor::game {

class DissolveHeightSetter : public Component {
 public:
  MeshRenderer* _rend = nullptr;

  void Start() override;
  void Update() override;

 private:
  bool drawn_ = true;  // a run without a window never shows the dissolve
};

}  // namespace vantor::game
