#pragma once
// Health of the player's car. Placeholder until health and pick-ups are built:
// it holds the life flags and the calls the match director makes.
#include "engine/core/Component.h"

namespace vantor {
class GameObject;
}

namespace vantor::game {

class VantorEightDirectionCarController;
class VantorCarGunController;

class VantorPlayerEntity : public Component {
 public:
  bool PlayerIsAlive = false;
  int dieCount = 0;
  GameObject* canvas = nullptr;
  VantorEightDirectionCarController* carController = nullptr;
  VantorCarGunController* gunController = nullptr;

  void EnablePlayerCarEntityCanvas();
  void DisablePlayerCarEntityCanvas();
  void Die(bool returnCustomize);
  void NoRevive();
};

}  // namespace vantor::game
