#pragma once
// The autopilot's driving decision for one frame, from what a player sees on the
// screen: where the car, the enemies and the pick-ups are. The stick is in the
// player's terms: x right (+X), y up the screen (+Z).
#include <vector>

#include "engine/core/MathUtil.h"

namespace vantor::game {

struct SteeringView {
  Vec3 player{0.0f};
  float healthFraction = 1.0f;  // health and armour left, 0..1
  std::vector<Vec3> enemies;
  std::vector<Vec3> pickUps;
  Vec3 home{0.0f};              // the middle of the arena, where it is open
  float wanderAngle = 0.0f;     // degrees; the heading when nothing calls
};

struct SteeringChoice {
  Vec2 stick{0.0f};
  bool boost = false;
};

// Toward the nearest pick-up, around a lone enemy at turret range (so the gun
// finds it), away from a crowd, boosting out when crowded or hurt with an enemy
// close, and back toward open ground when far from home.
SteeringChoice Steer(const SteeringView& view);

// Distances in world units.
inline constexpr float kCrowdRadius = 30.0f;
inline constexpr int kCrowdSize = 3;        // this many within the radius is a crowd
inline constexpr float kDangerRadius = 12.0f;
inline constexpr float kCircleRadius = 14.0f;
inline constexpr float kHomeRadius = 55.0f;

}  // namespace vantor::game
