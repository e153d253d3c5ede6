#pragma once
// Health of the player's car. Placeholder until health and pick-ups are built:
// it holds the life flags and the calls the match director makes.
#include <memory>

#include "engine/core/Component.h"

namespace vantor {
class GameObject;
class Material;
}  // namespace vantor

namespace vantor::game {

class VantorEightDirectionCarController;
class VantorCarGunController;

class VantorPlayerEntity : public Component {
 public:
  bool PlayerIsAlive = false;
  float maxHealth = 0.0f, currentHealth = 0.0f;
  float maxArmor = 0.0f, currentArmor = 0.0f;
  // The body's own paint instance, so an outline shows on this car only.
  std::shared_ptr<Material> carMaterial;
  int dieCount = 0;
  GameObject* canvas = nullptr;
  VantorEightDirectionCarController* carController = nullptr;
  VantorCarGunController* gunController = nullptr;

  // The overhead bars arrive with health and pick-ups; until then this does nothing.
  void SetCanvasAndBars() {}
  void EnablePlayerCarEntityCanvas();
  void DisablePlayerCarEntityCanvas();
  void Die(bool returnCustomize);
  void NoRevive();
};

}  // namespace vantor::game
