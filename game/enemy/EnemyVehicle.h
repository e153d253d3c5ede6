#pragma once
// The brain of one enemy car: patrols a route on the navmesh, chases the player
// within range, aims and fires at the nearest car, halts when its nose rays find
// the player, and ticks a fake kill count for the leaderboard.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "game/enemy/PatrolPoints.h"

namespace vantor {
class Collider;
class NavMeshAgent;
}  // namespace vantor

namespace vantor::game {

class EnemyEntity;
class EnemyGunController;
class LeaderboardElement;

class EnemyVehicle : public Component {
 public:
  std::vector<PatrolPoints> patrolPoints;
  const PatrolPoints* currentPatrolPoint = nullptr;
  EnemyGunController* gunController = nullptr;
  NavMeshAgent* agent = nullptr;
  float detectionRadius = 1.5f;
  float detectionRadiusUp = 0.0f;
  float maxFollowDistance = 30.0f;
  Ref<GameObject> followTarget;
  int currentPatrolIndex = 0;
  bool EnemyEnabled = true;
  uint32_t mask = 0;
  bool PlayerIsDead = false;
  uint32_t playerLayer = 0;
  Vec3 rayOfset{0.0f, 0.8f, 0.0f};
  float maxDistance = 6.0f;
  std::array<Collider*, 25> hitColliders{};
  Ref<GameObject> nearestEnemy;
  float nearestEnemyDistance = 0.0f;
  bool canFollowPlayer = false;
  float lastShootTime = 0.0f;
  int minAddKillTime = 10;
  int maxAddKillTime = 30;
  int killedEnemyCount = 0;
  EnemyEntity* enemyEntity = nullptr;
  Ref<LeaderboardElement> leaderboardElement;

  // A car counts as arrived within this distance even when its stopping distance
  // is 0, so a halted car (destination where it stands) always moves on.
  static constexpr float kMinArrivalDistance = 0.5f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void SetNick(const std::string& nick);
  void KillCountUpdate();
  void AddToKilledEnemyCount();
  void DisableShooting();

  // Nose rays found the player this frame (the car was told to halt).
  bool haltedByRays() const { return halted_; }
  // For the engine sound: the car's speed, and its desired speed against its top
  // speed (1 while it drives for a point it has not reached, 0 halted or there).
  float currentSpeed() const;
  float throttle() const;

 private:
  bool Active() const;
  void FollowTarget();
  void Patrol();
  void FindClosesetEnemy();
  void CheckPlayerEnemyDistance();
  void ShootAtTarget();
  void CastNoseRays();
  void ScheduleFakeKill();
  bool halted_ = false;
  bool noseRaysMayHit_ = true;
  std::array<Collider*, 1> noseReach_{};  // is anything on the player's layer within the rays' reach
};

}  // namespace vantor::game
