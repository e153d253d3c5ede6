#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace vantor::game {
namespace {

bool Near(const Vec3& a, const Vec3& b, float within = 1.0f) {
  return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)) < within;
}

// The route's points as the car is sent to them, until count have been seen.
std::vector<int> DrivenPoints(EnemyFixture& f, EnemyVehicle& v, const std::vector<Vec3>& route, size_t count) {
  std::vector<int> seen;
  for (int frame = 0; frame < 60 * 60 && seen.size() < count; ++frame) {
    f.tw.StepFrames(1);
    for (size_t i = 0; i < route.size(); ++i)
      if (Near(v.agent->destination(), route[i], 0.5f) && (seen.empty() || seen.back() != static_cast<int>(i)))
        seen.push_back(static_cast<int>(i));
  }
  return seen;
}

TEST(EnemyVehicle, DrivesTheFirstRouteInOrderAndWrapsRound) {
  EnemyFixture f;
  auto* v = f.Enemy({0, 0, 0}, TestTemplate({0, 1}))->GetComponent<EnemyVehicle>();
  EXPECT_EQ(DrivenPoints(f, *v, f.routes[0], 5), (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_EQ(v->currentPatrolPoint, &v->patrolPoints[0]);  // of two routes, never the last
}

TEST(EnemyVehicle, BadRoutesAndAZeroStoppingDistanceNeitherCrashNorStall) {
  struct Case {
    const char* what;
    std::vector<std::vector<Vec3>> routes;
    float stopping;
    bool drives;
  };
  for (const Case& c : std::vector<Case>{{"no routes", {}, 1.5f, false},
                                         {"a route without points", {{}}, 1.5f, false},
                                         {"stopping distance 0", {{{-20, 0, -20}, {20, 0, -20}}}, 0.0f, true}}) {
    SCOPED_TRACE(c.what);
    EnemyFixture f;
    f.routes = c.routes;
    EnemyTemplate t = TestTemplate({});
    for (size_t i = 0; i < c.routes.size(); ++i) t.routes.push_back(static_cast<int>(i));
    t.stoppingDistance = c.stopping;
    auto* v = f.Enemy({0, 0, 0}, t)->GetComponent<EnemyVehicle>();
    if (!c.drives) {
      f.tw.StepSeconds(2.0f);
      EXPECT_TRUE(Near(v->transform().position(), {0, 0, 0}));
      continue;
    }
    EXPECT_EQ(DrivenPoints(f, *v, c.routes[0], 3), (std::vector<int>{0, 1, 0}));
  }
}

TEST(EnemyVehicle, ChasesThePlayerWithinFollowDistanceOnly) {
  EnemyFixture f;
  auto* v = f.Enemy({0, 0, -30})->GetComponent<EnemyVehicle>();
  f.tw.StepFrames(2);
  GameObject* player = f.Player({10, 0, -30});
  f.tw.StepFrames(2);
  EXPECT_EQ(v->followTarget.get(), player);
  EXPECT_EQ(v->nearestEnemy.get(), player);
  EXPECT_TRUE(v->canFollowPlayer);
  EXPECT_TRUE(Near(v->agent->destination(), player->transform().position(), 2.0f));
  // Out of the sphere but within follow distance: still chased.
  player->transform().SetPosition(v->transform().position() + Vec3(v->maxFollowDistance - 1.0f, 0, 0));
  f.tw.StepFrames(1);
  EXPECT_EQ(v->followTarget.get(), player);
  player->transform().SetPosition(v->transform().position() + Vec3(v->maxFollowDistance + 2.0f, 0, 0));
  f.tw.StepFrames(1);
  EXPECT_FALSE(v->followTarget);
  EXPECT_FALSE(v->canFollowPlayer);
}

TEST(EnemyVehicle, AnotherEnemyIsShotAtButNeverChasedAndThePlayerDeadEndsChasing) {
  EnemyFixture f;
  auto* v = f.Enemy({0, 0, 30})->GetComponent<EnemyVehicle>();
  GameObject* other = f.Enemy({8, 0, 30});
  f.tw.StepFrames(2);
  EXPECT_EQ(v->nearestEnemy.get(), other);
  EXPECT_FALSE(v->followTarget);
  EXPECT_FALSE(v->canFollowPlayer);  // the range check decides, and there is no player
  v->PlayerIsDead = true;
  f.Player(v->transform().position() + Vec3(-4, 0, 0));
  f.tw.StepFrames(2);
  EXPECT_FALSE(v->canFollowPlayer);
}

TEST(EnemyVehicle, FiresAtTheCadenceOfItsGunAndAttackSpeed) {
  EnemyFixture f;
  auto* v = f.Enemy({0, 0, 30})->GetComponent<EnemyVehicle>();
  f.Enemy({8, 0, 30});
  v->gunController->shootIntervalUp = 50;
  f.tw.StepSeconds(3.01f);
  // Ticks at 0.5 s steps of game time; the first one fires once a target is known.
  EXPECT_EQ(v->gunController->shotsFired(), 6);
}

// The rays are cast only when something on the player's layer may be within their reach:
// whether the detection sphere is too small to tell, or is filled up by a crowd of cars
// before it reaches the player's car.
TEST(EnemyVehicle, NoseRaysHaltTheCarAndItResumesWhenTheWayIsClear) {
  for (const bool crowded : {false, true}) {
    SCOPED_TRACE(crowded ? "sphere cut short by a crowd" : "sphere smaller than the rays' reach");
    EnemyFixture f;
    auto* v = f.Enemy({-20, 0, 0}, TestTemplate({0}))->GetComponent<EnemyVehicle>();
    v->detectionRadius = crowded ? 40.0f : 1.0f;  // sees nothing to chase: the rays alone decide
    f.tw.StepSeconds(1.0f);
    const Vec3 forward = v->transform().forward();
    // Behind the car, made before the player's car: the sphere lists them first and is
    // full before it reaches the player.
    for (int i = 0; crowded && i < static_cast<int>(v->hitColliders.size()); ++i) {
      GameObject* other = f.tw.Create("Crowd");
      other->tag = "Enemy";
      other->layer = Layers::NameToLayer("Enemy");
      const Vec3 side(forward.z, 0.0f, -forward.x);
      other->transform().SetPosition(v->transform().position() - forward * 12.0f +
                                     side * (2.0f * static_cast<float>(i) - 24.0f));
      other->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    }
    const Vec3 ahead = v->transform().position() + forward * 4.0f;
    GameObject* player = f.Player(ahead);
    f.tw.StepFrames(1);
    EXPECT_TRUE(v->haltedByRays());
    EXPECT_TRUE(Near(v->agent->destination(), v->transform().position()));
    player->SetActive(false);
    f.tw.StepSeconds(0.5f);
    EXPECT_FALSE(v->haltedByRays());
    EXPECT_FALSE(Near(v->agent->destination(), v->transform().position(), 3.0f));
  }
}

TEST(EnemyVehicle, FakeKillsTickOnWholeSecondTimersAndStopWhenTheCarDies) {
  EnemyFixture f;
  auto* v = f.Enemy({0, 0, 0})->GetComponent<EnemyVehicle>();
  f.tw.StepSeconds(9.9f);
  EXPECT_EQ(v->killedEnemyCount, 0);
  f.tw.StepSeconds(60.0f);
  EXPECT_GE(v->killedEnemyCount, 2);  // at most 29 s apart
  EXPECT_LE(v->killedEnemyCount, 6);  // at least 10 s apart
  v->enemyEntity->Die();
  EXPECT_FALSE(v->IsInvoking("AddToKilledEnemyCount"));
}

}  // namespace
}  // namespace vantor::game
