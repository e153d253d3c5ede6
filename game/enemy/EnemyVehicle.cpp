/*
 * Drives one enemy car, split over the two halves of a frame. Update steers toward the player or
 * the next patrol point; LateUpdate then looks for targets, fires, and casts the nose rays. What
 * LateUpdate finds therefore steers the car in the next frame, and a halt by the rays overrides
 * the destination set earlier in the same frame. Beside this, a chain of delayed calls raises the
 * fake kill count until Die cancels it.
 */
#include "game/enemy/EnemyVehicle.h"

#include <cstring>
#include <limits>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "game/director/LeaderboardElement.h"
#include "game/director/MasterManager.h"
#include "game/enemy/EnemyEntity.h"
#include "game/enemy/EnemyGunController.h"

namespace vantor::game {
namespace {

// A tag against a name known when compiling: a compare of that many bytes, which the
// compiler makes in place (asked for every car in every detection sphere).
template <size_t N>
bool TagIs(const std::string& tag, const char (&name)[N]) {
  // N counts the closing zero of the literal: "Enemy" has N = 6 and is compared over 5 bytes.
  return tag.size() == N - 1 && std::memcmp(tag.data(), name, N - 1) == 0;
}

}  // namespace

// The name must match the one used by ScheduleFakeKill and by the cancel in EnemyEntity::Die.
void EnemyVehicle::Awake() { RegisterOperation("AddToKilledEnemyCount", [this] { AddToKilledEnemyCount(); }); }

void EnemyVehicle::Start() {
  // The last route of two or more is never drawn; a car without routes simply stands.
  const int count = static_cast<int>(patrolPoints.size());
  if (count > 0) {
    // With three routes the draw gives 0 or 1; a single route is taken without a draw.
    currentPatrolPoint = &patrolPoints[static_cast<size_t>(count > 1 ? Random::Range(0, count - 1) : 0)];
    if (agent && !currentPatrolPoint->patrolTransform.empty())
      agent->SetDestination(currentPatrolPoint->patrolTransform[static_cast<size_t>(currentPatrolIndex) %
                                                                currentPatrolPoint->patrolTransform.size()]);
  }
  ScheduleFakeKill();
}

bool EnemyVehicle::Active() const { return EnemyEnabled || (agent && agent->enabled()); }

void EnemyVehicle::Update() {
  if (!Active()) return;
  FollowTarget();
  Patrol();
}

void EnemyVehicle::LateUpdate() {
  if (!Active()) return;
  FindClosesetEnemy();
  CheckPlayerEnemyDistance();
  ShootAtTarget();
  CastNoseRays();
}

void EnemyVehicle::FollowTarget() {
  if (agent && agent->enabled() && followTarget && canFollowPlayer && !PlayerIsDead)
    agent->SetDestination(followTarget->transform().position());
}

void EnemyVehicle::Patrol() {
  if (!currentPatrolPoint || currentPatrolPoint->patrolTransform.empty() || !agent || !agent->enabled() ||
      agent->pathPending())
    return;
  // A destination the mesh cannot reach leaves no path: move on rather than wait for ever.
  const bool arrived =
      !agent->hasPath() || agent->RemainingDistanceBelow(std::max(agent->stoppingDistance, kMinArrivalDistance));
  if (!arrived) return;
  const auto& points = currentPatrolPoint->patrolTransform;
  // Keeps the index inside the list, even if the public field was set beyond its end.
  currentPatrolIndex %= static_cast<int>(points.size());
  agent->SetDestination(points[static_cast<size_t>(currentPatrolIndex)]);
  // The index names the point to head for next: with three points it runs 0, 1, 2 and back to 0.
  currentPatrolIndex = (currentPatrolIndex + 1) % static_cast<int>(points.size());
}

// Finds the nearest car in the detection sphere, the player or another enemy, and on the way
// learns whether the nose rays are worth casting. followTarget is not cleared here, so a chase
// outlasts the sphere.
void EnemyVehicle::FindClosesetEnemy() {
  nearestEnemy = nullptr;
  const Vec3 here = transform().position();
  const float radius = detectionRadius * (1.0f + detectionRadiusUp / 100.0f);
  const int n = Physics::OverlapSphereNonAlloc(here, radius, hitColliders, mask);
  // The nose rays stay within their reach of the car: unless something on the player's
  // layer is that near, none of them can hit and they need not be cast. This sphere
  // tells when it holds the whole reach and was not cut short.
  const float reach = glm::length(rayOfset) + maxDistance;
  // With the default values the reach is 0.8 + 6 = 6.8 against a radius of 1.5, so the sphere
  // cannot tell and the separate query below is made.
  const bool sphereTells = (playerLayer & ~mask) == 0 && reach <= radius;
  noseRaysMayHit_ = false;
  canFollowPlayer = false;
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < n; ++i) {
    GameObject& other = hitColliders[static_cast<size_t>(i)]->gameObject();
    if ((playerLayer >> other.layer) & 1u) noseRaysMayHit_ = true;
    const bool player = TagIs(other.tag, "Player");
    // The car finds itself in its own sphere and must not become its own target.
    if (!player && (!TagIs(other.tag, "Enemy") || &other == &gameObject())) continue;
    const float d = glm::distance(here, other.transform().position());
    if (d >= best) continue;
    canFollowPlayer = true;
    if (player) followTarget = &other;
    nearestEnemy = &other;
    nearestEnemyDistance = d;
    best = d;
  }
  // A full buffer may have left the player out, so it counts as no answer. One slot is enough for
  // this query, which only asks whether anything is there.
  if (!noseRaysMayHit_ && (!sphereTells || n == static_cast<int>(hitColliders.size())))
    noseRaysMayHit_ = Physics::OverlapSphereNonAlloc(here, reach, noseReach_, playerLayer) > 0;
}

// Has the last word on canFollowPlayer, as it runs after the search and sets it on every path. A
// player once found is chased until maxFollowDistance, far beyond the default detection radius.
void EnemyVehicle::CheckPlayerEnemyDistance() {
  if (!followTarget || PlayerIsDead) {
    canFollowPlayer = false;
    return;
  }
  if (glm::distance(transform().position(), followTarget->transform().position()) > maxFollowDistance) {
    canFollowPlayer = false;
    followTarget = nullptr;
  } else {
    canFollowPlayer = true;
  }
}

void EnemyVehicle::ShootAtTarget() {
  if (!gunController) return;
  if (nearestEnemy)
    gunController->FaceTarget(nearestEnemy->transform());
  else
    gunController->FaceTargetForward();
  // shootIntervalUp is a percentage: 1 second at 100 stays 1 second, and at 50 becomes half a
  // second.
  const float interval = gunController->shootInterval * gunController->shootIntervalUp / 100.0f;
  if (Time::time >= lastShootTime + interval) {
    if (nearestEnemy) gunController->Shoot(nearestEnemy->transform(), nearestEnemyDistance);
    // The clock moves on even without a target, so a car that has just found one may wait up to a
    // full interval for its first shot.
    lastShootTime = Time::time;
  }
}

void EnemyVehicle::CastNoseRays() {
  const Vec3 origin = transform().position() + rayOfset;
  // Cleared before the early return, so a halt does not last once the player has gone.
  halted_ = false;
  if (!noseRaysMayHit_) return;
  const Vec3 forward = transform().forward();
  // Straight ahead first, then 25 degrees to either side; the first hit settles it.
  for (float turn : {0.0f, -25.0f, 25.0f}) {
    if (Physics::Raycast(origin, math::AngleAxis(turn, math::kUp) * forward, maxDistance, playerLayer)) {
      halted_ = true;
      break;
    }
  }
  // Its own position as destination stops the car where it stands.
  if (halted_ && agent) agent->SetDestination(transform().position());
}

void EnemyVehicle::SetNick(const std::string& nick) {
  if (enemyEntity) enemyEntity->nickName = nick;
}

void EnemyVehicle::KillCountUpdate() {
  if (!leaderboardElement) return;
  leaderboardElement->score = killedEnemyCount;
  if (leaderboardElement->scoreText) leaderboardElement->scoreText->text = std::to_string(killedEnemyCount);
}

void EnemyVehicle::AddToKilledEnemyCount() {
  ++killedEnemyCount;
  // The row gets its new score before the leaderboard is sorted.
  KillCountUpdate();
  if (MasterManager::Instance) MasterManager::Instance->SortItemsDescending();
  // Each call books the next, so the count keeps rising for as long as the chain is not cancelled.
  ScheduleFakeKill();
}

void EnemyVehicle::ScheduleFakeKill() {
  // Whole seconds with the upper bound excluded: 10 to 29 by default.
  Invoke("AddToKilledEnemyCount", static_cast<float>(Random::Range(minAddKillTime, maxAddKillTime)));
}

float EnemyVehicle::currentSpeed() const { return agent ? glm::length(agent->velocity()) : 0.0f; }

float EnemyVehicle::throttle() const {
  if (!agent || !agent->enabled() || halted_ || !agent->hasPath()) return 0.0f;
  // The same arrival distance as in Patrol, so the engine sound falls off just when the car counts
  // as arrived.
  return agent->RemainingDistanceBelow(std::max(agent->stoppingDistance, kMinArrivalDistance)) ? 0.0f : 1.0f;
}

void EnemyVehicle::DisableShooting() {
  if (gunController) gunController->ShootingEnabled = false;
}

}  // namespace vantor::game
