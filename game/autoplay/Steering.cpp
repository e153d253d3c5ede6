/*
 * Adds up pulls and pushes on the ground plane into one stick direction. A main aim is chosen
 * first (flee a crowd, circle an enemy, fetch a pick-up or wander); the push from close enemies
 * and the pull toward home are then added. The sum is normalized at the end, so the sizes of the
 * parts matter only against each other.
 */
#include "game/autoplay/Steering.h"

#include <cmath>
#include <limits>

namespace vantor::game {
namespace {
Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }

// The nearest point to from, and its distance; distance is infinite for none.
const Vec3* Nearest(const std::vector<Vec3>& points, const Vec3& from, float& distance) {
  const Vec3* best = nullptr;
  distance = std::numeric_limits<float>::infinity();
  for (const Vec3& p : points) {
    float d = glm::length(Flat(p - from));
    if (d < distance) {
      distance = d;
      best = &p;
    }
  }
  return best;
}
}  // namespace

SteeringChoice Steer(const SteeringView& view) {
  SteeringChoice choice;
  Vec2 want(0.0f);
  int crowd = 0, close = 0;
  Vec2 away(0.0f), tooClose(0.0f);  // from all enemies near, and from those within ramming distance
  for (const Vec3& e : view.enemies) {
    Vec2 off = Flat(view.player - e);
    float d = std::max(glm::length(off), 0.5f);
    if (d < kCrowdRadius) {
      ++crowd;
      // The push works out at 30 / d: 1 near the edge and 3 at 10 units, so nearer enemies count
      // for more.
      away += off / (d * d) * kCrowdRadius;
    }
    if (d < kDangerRadius) {
      ++close;
      tooClose += off / (d * d) * kDangerRadius;
    }
  }
  const bool crowded = crowd >= kCrowdSize;

  float enemyDistance = 0.0f;
  const Vec3* enemy = Nearest(view.enemies, view.player, enemyDistance);
  float pickUpDistance = 0.0f;
  const Vec3* pickUp = Nearest(view.pickUps, view.player, pickUpDistance);

  if (crowded) {
    want = math::Normalize(away);
  } else if (enemy && enemyDistance < kCrowdRadius * 1.5f) {
    // Orbit: tangent to the circle, pulled in or pushed out toward the turret's range.
    Vec2 toEnemy = Flat(*enemy - view.player) / enemyDistance;
    Vec2 tangent(-toEnemy.y, toEnemy.x);
    // Gives 0 at 14 units, 1 from 28 on and -0.5 at 7: the car closes in from outside the circle
    // and backs off inside it.
    float radial = math::Clamp((enemyDistance - kCircleRadius) / kCircleRadius, -1.0f, 1.0f);
    want = math::Normalize(tangent + toEnemy * radial);
    if (pickUp && pickUpDistance < enemyDistance) want = math::Normalize(want + Flat(*pickUp - view.player) / pickUpDistance);
  } else if (pickUp) {
    want = Flat(*pickUp - view.player) / pickUpDistance;
  } else {
    float a = view.wanderAngle * math::kDeg2Rad;
    want = {std::sin(a), std::cos(a)};
  }
  if (!crowded) want += tooClose;

  Vec2 toHome = Flat(view.home - view.player);
  float homeDistance = glm::length(toHome);
  // At 75 units the pull is (75 - 55) / 10 = 2, twice the length of a main aim.
  if (homeDistance > kHomeRadius) want += toHome / homeDistance * ((homeDistance - kHomeRadius) / 10.0f);

  choice.stick = math::Normalize(want);
  // Opposite pulls can cancel out; the car then heads up the screen instead of standing still.
  if (glm::dot(choice.stick, choice.stick) < 1e-6f) choice.stick = {0.0f, 1.0f};
  choice.boost = crowded || (close > 0 && view.healthFraction < 0.35f);
  return choice;
}

}  // namespace vantor::game
