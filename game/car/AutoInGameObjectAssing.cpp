/*
 * Hooks a newly enabled car body up to the object tagged "Player", in two steps whose order
 * matters. The first looks up the player's components, paints the body and hands its parts to
 * them; the second copies the figures of carData through the pointers the first one stored.
 * Missing pieces are skipped one by one, so a body without a record still gets its wheels and gun
 * mount wired.
 */
#include "game/car/AutoInGameObjectAssing.h"

#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/car/VantorCarGunController.h"
#include "game/car/VantorDieEffect.h"
#include "game/car/VantorEightDirectionCarController.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/director/MasterManager.h"
#include "game/economy/VantorCar.h"

namespace vantor::game {

void AutoInGameObjectAssing::OnEnable() {
  AdjustCarGameObjects();
  GetSetCarData();
}

void AutoInGameObjectAssing::AdjustCarGameObjects() {
  playerGameObject = world().FindWithTag("Player");
  if (!playerGameObject) return;
  playerEntity = playerGameObject->GetComponent<VantorPlayerEntity>();
  carController = playerGameObject->GetComponent<VantorEightDirectionCarController>();
  carDieController = playerGameObject->GetComponent<VantorDieEffect>();
  carCollider = playerGameObject->GetComponent<CapsuleCollider>();
  gunController = playerGameObject->GetComponent<VantorCarGunController>();

  // Paint needs both the director and a record; with either missing, the body keeps the look it
  // has.
  if (MasterManager* director = MasterManager::Instance; director && carData) {
    if (carMeshRenderer) director->ApplyCarPaint(carMeshRenderer, carData->CarMaterialIndex);
    if (leftWheelEffect) director->ApplySmokePaint(leftWheelEffect, carData->CarWheelSmokeIndex);
    if (rightWheelEffect) director->ApplySmokePaint(rightWheelEffect, carData->CarWheelSmokeIndex);
  }
  if (carController) {
    carController->leftTrail = leftWheelEffect;
    carController->rightTrail = rightWheelEffect;
    // By this call the controller already holds this body's two emitters.
    carController->EmissionModuleSet();
    // The left streak decides for the pair.
    if (leftTR) {
      carController->leftTR = leftTR;
      carController->rightTR = rightTR;
    }
    carController->leftRearWheel = rearLeftWheel;
    carController->rightRearWheel = rearRightWheel;
    carController->leftWheel = frontLeftWheel;
    carController->leftWheelChild = frontLeftWheelChild;
    carController->rightWheel = frontRightWheel;
    carController->rightWheelChild = frontRightWheelChild;
  }
  if (carDieController) {
    carDieController->carGameObject = carModel;
    // This collider comes from the player object, not from the body.
    carDieController->carCollider = carCollider;
  }
  if (gunController && gunPivot) gunController->AdjustWeaponPositions(gunPivot->transform());
}

void AutoInGameObjectAssing::GetSetCarData() {
  if (!carData) return;
  if (playerEntity) {
    // Maximum and current value are set together, so each enable starts the car at full health and
    // armor.
    playerEntity->maxHealth = playerEntity->currentHealth = carData->maxHealth;
    playerEntity->maxArmor = playerEntity->currentArmor = carData->maxArmor;
  }
  if (carController) {
    carController->maxSpeed = carData->maxSpeed;
    carController->currentBoost = 100.0f;
    carController->EngineSoundIndex = carData->carEngineSoundIndex;
  }
  // The collider outlives a single body, so one switched off earlier has to be switched on again
  // here.
  if (carCollider) carCollider->SetEnabled(true);
  if (playerEntity) {
    // The bars come after the health and armor figures above have been written.
    playerEntity->SetCanvasAndBars();
    playerEntity->EnablePlayerCarEntityCanvas();
    if (carMeshRenderer) {
      carMeshRenderer->material();
      playerEntity->carMaterial = carMeshRenderer->sharedMaterial();
    }
  }
}

}  // namespace vantor::game
