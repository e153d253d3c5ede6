#pragma once
// The round frame of the minimap in the match interface. While the frame shows,
// its camera shows too, drawn into the circle inside the frame's rectangle, so
// the minimap follows the interface's layout and safe area.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vantor {
class Camera;
}

namespace vantor::game {

class MinimapFrame : public Component {
 public:
  Ref<Camera> minimapCamera;
  float inset = 0.06f;  // of the frame's size, left to the ring around the map

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};

}  // namespace vantor::game
