#pragma once
// The player's automatic turret: finds the nearest enemy in range, turns to it
// and fires at its cadence, easing back to straight ahead with nothing in range.
// It grows in levels by kills, each level a different gun with a short
// shrink-and-grow swap.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/car/Gun.h"

namespace vantor {
class AudioSource;
class Collider;
class ParticleSystem;
class Text;
}  // namespace vantor

namespace vantor::game {

class VantorPlayerEntity;

class VantorCarGunController : public Component {
 public:
  Text* gunLevelText = nullptr;
  VantorPlayerEntity* playerEntity = nullptr;
  bool ShootingEnabled = false;
  AudioSource* shootSound = nullptr;
  AudioSource* weaponLevelUpSound = nullptr;
  GameObject* turretGameObject = nullptr;
  float detectionRadius = 20.0f;
  float detectionRadiusUp = 0.0f;
  Prefab bulletPrefab;
  ParticleSystem* muzleParticle = nullptr;
  Transform* bulletSpawnPoint = nullptr;
  float shootInterval = 1.0f;
  float shootIntervalUp = 100.0f;
  uint32_t mask = 0;
  float rotationSpeed = 40.0f;
  float lastShootTime = 0.0f;
  Collider* thisCollider = nullptr;
  std::array<Collider*, 10> hitColliders{};
  float nearestEnemyDistance = 0.0f;
  float smoothTime = 5.0f;
  float timeElapsed = 0.0f;
  float DamageScale = 1.0f;
  std::vector<Gun> guns;
  int currentGunLevel = 1;

  void Awake() override;
  void LateUpdate() override;

  void GunInit();
  void CheckForGunLevelUp(int killedEnemies);
  void SetGunToLevel();
  void AdjustWeaponPositions(Transform& pivotPosition);
  Routine ChangeScaleAndDisable(Transform* t, Vec3 target, float duration, bool setActive, float delay,
                                std::function<void()> OnComplate);

  Transform* DetectNearestEnemy();
  int shotCount() const { return shotCount_; }
  const Ref<GameObject>& currentTarget() const { return currentTarget_; }
  bool swapping() const;

 private:
  void Shoot(Transform& target, float distance);
  void FaceTarget(const Transform& target);
  void EaseBackToStraight();
  void TakeLevel(const Gun& gun);
  void FinishSwap();
  void ShowLevel();
  void RegisterAutomation();

  RoutineHandle shrinkRoutine_, growRoutine_;
  int shotCount_ = 0;
  Ref<GameObject> currentTarget_;
};

}  // namespace vantor::game
