#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/director/CollectableController.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/director/MasterManager.h"
#include "game/director/RevivePopUpController.h"
#include "tests/game/GameFixture.h"

namespace vantor::game {
namespace {

struct Counts {
  int health, shield, range, speed, damage;
  bool operator==(const Counts&) const = default;
};

Counts Of(const MasterManager& m) {
  return {m.createdHealths, m.createdShields, m.createdAttackRange, m.createdAttackSpeed, m.createdAttackDamage};
}

void PrintTo(const Counts& c, std::ostream* os) {
  *os << c.health << " " << c.shield << " " << c.range << " " << c.speed << " " << c.damage;
}

TEST(Collectables, EachKindSpawnsOnItsPeriodUpToItsLimitOnOpenGround) {
  GameFixture g{0};  // no enemy field: enemies take power-ups too
  g.tw.StepFrames(2);
  g.StartMatch();  // the spawners start 1 s after the build
  MasterManager& m = g.director();
  EXPECT_EQ(Of(m), (Counts{0, 0, 0, 0, 0}));
  struct Step {
    float seconds;  // since the spawners started
    Counts counts;
  };
  const Step steps[] = {
      {0.05f, {1, 1, 1, 1, 1}},  {5.05f, {2, 1, 1, 1, 1}},   {10.05f, {3, 2, 2, 2, 2}},
      {45.05f, {10, 5, 5, 5, 5}}, {60.05f, {10, 7, 7, 7, 7}}, {75.05f, {10, 7, 7, 7, 7}},
  };
  float elapsed = 0.0f;
  g.tw.StepSeconds(1.0f - 1.4f + 1.25f);  // to the first spawn: 1 s after the build at 1.25 s
  for (const Step& s : steps) {
    g.tw.StepSeconds(s.seconds - elapsed);
    elapsed = s.seconds;
    EXPECT_EQ(Of(m), s.counts) << "at " << s.seconds << " s";
  }
  Transform& lying = m.mapParent->transform();
  ASSERT_EQ(lying.childCount(), 10 + 4 * 7);
  for (int i = 0; i < lying.childCount(); ++i) {
    const Vec3 p = lying.GetChild(i)->position();
    EXPECT_EQ(p.y, 1.0f);
    EXPECT_EQ(p.x, std::floor(p.x));
    EXPECT_GE(p.x, -130.0f);
    EXPECT_LE(p.x, 14.0f);
    EXPECT_GE(p.z, -20.0f);
    EXPECT_LE(p.z, 149.0f);
    EXPECT_TRUE(m.isOpenGround(p)) << p.x << " " << p.z;
  }
  // A taken one makes room, but a routine that ended stays ended.
  GameObject& health = lying.GetChild(0)->gameObject();
  ASSERT_EQ(health.tag, "Health");
  ASSERT_TRUE(TakeCollectable(health));
  --m.createdHealths;
  g.tw.StepSeconds(6.0f);
  EXPECT_EQ(m.createdHealths, 9);
}

TEST(Collectables, LeavingForTheGarageStopsTheSpawnersAndAReplayRunsOneOfEach) {
  GameFixture g{0};  // no enemy field: enemies take power-ups too
  g.tw.StepFrames(2);
  g.director().StartGame();
  g.tw.StepSeconds(1.5f);  // built at 1.25 s; the spawn is still pending
  g.director().ReturnCustomizeScreen();
  g.tw.StepSeconds(12.0f);
  EXPECT_EQ(Of(g.director()), (Counts{0, 0, 0, 0, 0}));

  // Twice into a match, leaving the first after its spawners started.
  g.StartMatch();
  g.tw.StepSeconds(1.0f);
  g.director().ReturnCustomizeScreen();
  g.StartMatch();
  g.tw.StepSeconds(0.9f + 5.0f);  // first spawn, then one more health 5 s later
  EXPECT_EQ(Of(g.director()), (Counts{2, 1, 1, 1, 1}));
}

TEST(Collectables, APowerUpIsTakenOnceAndSpins) {
  GameFixture g{0};  // no enemy field: enemies take power-ups too
  g.tw.StepFrames(2);
  g.StartMatch();
  GameObject* shield = g.director().SpawnCollectable("Shield", Vec3(-20, 1, 40));
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(g.director().SpawnCollectable("Rocket", Vec3(-20, 1, 40)), nullptr);
  const float before = shield->transform().eulerAngles().y;
  g.tw.StepFrames(10);
  EXPECT_NEAR(shield->transform().eulerAngles().y - before, 30.0f, 0.01f);  // 3 degrees a frame
  // Two takers in one physics step: only the first gets it, and it is gone from view at once.
  EXPECT_TRUE(TakeCollectable(*shield));
  EXPECT_FALSE(shield->activeSelf());
  EXPECT_FALSE(TakeCollectable(*shield));
}

// Two deaths in a match, the first revived: the revive's shield is no pick-up, so the
// count of shields stays the number lying in the arena and never passes the limit.
TEST(Collectables, ARevivesShieldLeavesTheShieldCountAlone) {
  GameFixture g{0};
  g.tw.StepFrames(2);
  g.StartMatch();
  MasterManager& m = g.director();
  VantorPlayerEntity& car = *m.playerEntityController;
  auto lyingShields = [&] {
    int n = 0;
    Transform& lying = m.mapParent->transform();
    for (int i = 0; i < lying.childCount(); ++i) n += lying.GetChild(i)->gameObject().tag == "Shield";
    return n;
  };
  g.tw.StepSeconds(1.0f);  // the first shield lies
  ASSERT_EQ(m.createdShields, 1);
  car.TakeDamage(1e6f);
  g.tw.StepSeconds(0.3f);
  ASSERT_TRUE(RevivePopUpController::Instance && RevivePopUpController::Instance->isOpen());
  RevivePopUpController::Instance->Reward();  // the ad was watched
  g.tw.StepFrames(2);
  ASSERT_TRUE(car.PlayerIsAlive);
  EXPECT_TRUE(car.isInvincible);
  EXPECT_EQ(m.createdShields, 1);
  g.SurviveUntil(90.0f);
  EXPECT_EQ(lyingShields(), MasterManager::createdShieldsLimit);
  EXPECT_EQ(m.createdShields, MasterManager::createdShieldsLimit);
}

}  // namespace
}  // namespace vantor::game
