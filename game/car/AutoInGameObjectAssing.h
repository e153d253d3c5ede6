#pragma once
// On each match body: when the body is switched on it paints itself with its
// record's stored paint and smoke and wires its wheels, smoke, streaks and gun
// mount, and the car's figures, into the persistent player car.
#include "engine/core/Component.h"

namespace vantor {
class CapsuleCollider;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
}  // namespace vantor

namespace vantor::game {

class VantorCar;
class VantorCarGunController;
class VantorDieEffect;
class VantorEightDirectionCarController;
class VantorPlayerEntity;

class AutoInGameObjectAssing : public Component {
 public:
  GameObject* playerGameObject = nullptr;
  VantorPlayerEntity* playerEntity = nullptr;
  VantorEightDirectionCarController* carController = nullptr;
  VantorCarGunController* gunController = nullptr;
  VantorDieEffect* carDieController = nullptr;
  CapsuleCollider* carCollider = nullptr;
  VantorCar* carData = nullptr;
  MeshRenderer* carMeshRenderer = nullptr;
  GameObject* frontLeftWheel = nullptr;
  GameObject* frontLeftWheelChild = nullptr;
  GameObject* frontRightWheel = nullptr;
  GameObject* frontRightWheelChild = nullptr;
  GameObject* rearRightWheel = nullptr;
  GameObject* rearLeftWheel = nullptr;
  GameObject* carModel = nullptr;
  ParticleSystem* leftWheelEffect = nullptr;
  ParticleSystem* rightWheelEffect = nullptr;
  GameObject* gunPivot = nullptr;
  TrailRenderer* leftTR = nullptr;  // streaks are optional
  TrailRenderer* rightTR = nullptr;

  void OnEnable() override;

 private:
  void AdjustCarGameObjects();
  void GetSetCarData();
};

}  // namespace vantor::game
