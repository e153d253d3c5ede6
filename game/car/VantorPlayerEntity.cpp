#include "game/car/VantorPlayerEntity.h"

#include "engine/core/GameObject.h"
#include "game/car/VantorCarGunController.h"
#include "game/car/VantorEightDirectionCarController.h"
#include "game/controls/VantorCustomButtonController.h"
#include "game/controls/ZekVariableJoystick.h"
#include "game/director/MasterManager.h"
#include "game/director/MasterSoundManager.h"

namespace vantor::game {

void VantorPlayerEntity::EnablePlayerCarEntityCanvas() {
  if (canvas) canvas->SetActive(true);
}

void VantorPlayerEntity::DisablePlayerCarEntityCanvas() {
  if (canvas) canvas->SetActive(false);
}

void VantorPlayerEntity::Die(bool returnCustomize) {
  if (!PlayerIsAlive) return;
  PlayerIsAlive = false;
  if (carController) {
    if (carController->joystick) carController->joystick->isControl = false;
    if (carController->boostButton) carController->boostButton->isControl = false;
    carController->CarControllingEnabled = false;
  }
  if (gunController) gunController->ShootingEnabled = false;
  DisablePlayerCarEntityCanvas();
  MasterManager::Instance->countTime = false;
  if (returnCustomize) return;
  // Until the revive offer exists every destruction is final.
  NoRevive();
}

void VantorPlayerEntity::NoRevive() {
  MasterManager::Instance->PlayerIsDead(false);
  gameObject().SetActive(false);
  MasterSoundManager::Instance->DisableInGameEffects();
}

}  // namespace vantor::game
