#pragma once
// Pins its object to a target with an offset in the parent's space. A target
// that is destroyed is let go: the object stays where it was last put.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vantor::game {

class Follow : public Component {
 public:
  Ref<GameObject> target;
  Vec3 ofset{0.0f};

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace vantor::game
