#pragma once
// On each garage display body: keeps the wheels turning (three turns a second)
// and holds the renderer and smoke emitters the garage repaints.
#include "engine/core/Component.h"

namespace vantor {
class GameObject;
class MeshRenderer;
class ParticleSystem;
}  // namespace vantor

namespace vantor::game {

class AutoMeshRendererAssing : public Component {
 public:
  MeshRenderer* mMeshRenderer = nullptr;
  ParticleSystem* mLeftWheelSmoke = nullptr;
  ParticleSystem* mRightWheelSmoke = nullptr;
  GameObject* mRearLeftWheelTransform = nullptr;
  GameObject* mRearRightWheelTransform = nullptr;
  GameObject* mFrontRightWheelTransform = nullptr;
  GameObject* mFrontLeftWheelTransform = nullptr;

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace vantor::game
