// The autopilot's driving choices in the situations a player meets.
#include <gtest/gtest.h>

#include "game/autoplay/Steering.h"

namespace vantor::game {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

TEST(Steering, ChoosesLikeAPlayer) {
  struct Case {
    const char* what;
    SteeringView view;
    Vec2 wantedDirection;  // the stick should point within 45 degrees of this
    bool boost;
  };
  SteeringView crowd;
  crowd.enemies = {{10, 0, 0}, {12, 0, 3}, {11, 0, -3}};
  SteeringView pickUp;
  pickUp.pickUps = {{0, 0, 20}, {0, 0, -40}};
  SteeringView lone;
  lone.enemies = {{30, 0, 0}};  // far outside turret range: close in while circling
  SteeringView hurt;
  hurt.healthFraction = 0.2f;
  hurt.enemies = {{0, 0, 8}};
  SteeringView far;
  far.player = {200, 0, 0};
  far.wanderAngle = 90.0f;  // wandering east, further out
  SteeringView idle;
  idle.wanderAngle = 0.0f;
  const Case cases[] = {
      {"a crowd to the east: flee west and boost", crowd, {-1, 0}, true},
      {"the nearest pick-up is north", pickUp, {0, 1}, false},
      {"a lone enemy far east: toward it", lone, {1, 0}, false},
      {"hurt with an enemy close: boost", hurt, {0, 0}, true},
      {"far east of home: back west", far, {-1, 0}, false},
      {"nothing around: wander", idle, {0, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SteeringChoice choice = Steer(c.view);
    EXPECT_NEAR(glm::length(choice.stick), 1.0f, 1e-3f);
    if (Dot(c.wantedDirection, c.wantedDirection) > 0) {
      EXPECT_GT(Dot(choice.stick, c.wantedDirection), 0.7f);
    }
    EXPECT_EQ(choice.boost, c.boost);
  }
}

TEST(Steering, CirclesAnEnemyAtTurretRange) {
  SteeringView view;
  view.enemies = {{kCircleRadius, 0, 0}};
  SteeringChoice choice = Steer(view);
  // At the wanted radius the car drives across the line to the enemy, not at it or away.
  EXPECT_NEAR(Dot(choice.stick, {1, 0}), 0.0f, 0.1f);
}

}  // namespace
}  // namespace vantor::game
