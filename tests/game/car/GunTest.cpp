/*
 * Checks the player's gun from target search through firing to level-ups, then the flight of fast
 * bullets against thin colliders. The gun tests run in the full match scene with dummies as
 * targets, while the bullet test builds a bare world with a wall and a car. Level changes take
 * effect in two stages: level and label change at once, but the visible swap runs for a second
 * with shooting off, so the tests step time before they look at the guns.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/car/BulletController.h"
#include "game/scene/PlayerCombat.h"
#include "tests/game/car/CombatFixture.h"

namespace vantor::game {
namespace {

std::string LevelLabel(VantorCarGunController& g) { return g.gunLevelText->text; }

TEST(Gun, AimsAtTheNearestEnemyInItsRangeWhichThePowerUpWidens) {
  CombatFixture f;
  auto& g = f.gun();
  g.ShootingEnabled = false;  // only the search here
  TargetDummy* near = f.range().PlaceDummy(f.car() + Vec3(10, 0, 0), 0.0f);
  f.range().PlaceDummy(f.car() + Vec3(0, 0, 15), 0.0f);
  f.tw.StepFrames(1);
  EXPECT_EQ(g.DetectNearestEnemy(), &near->transform());
  // The slanted distance is sqrt(10 * 10 + 0.8 * 0.8) = 10.03, which is why the tolerance is 0.05.
  EXPECT_NEAR(g.nearestEnemyDistance, 10.0f, 0.05f);  // to the hull middle, 0.8 up
  f.range().ClearDummies();
  TargetDummy* far = f.range().PlaceDummy(f.car() + Vec3(0, 0, 25), 0.0f);
  f.tw.StepFrames(1);
  EXPECT_EQ(g.DetectNearestEnemy(), nullptr);
  g.detectionRadiusUp = 50.0f;
  // The search reads the widened range when called, so no frame is needed: 25 units is out of
  // reach before the power-up and within reach after it.
  EXPECT_EQ(g.DetectNearestEnemy(), &far->transform());
}

TEST(Gun, FiresAtItsCadenceWithScaledDamageAndLevelsUpAtExactKillCounts) {
  CombatFixture f;
  auto& g = f.gun();
  ASSERT_GE(g.guns.size(), 3u);
  EXPECT_EQ(LevelLabel(g), "Gun Level : 1");
  EXPECT_EQ(g.shootInterval, 0.5f);
  g.shootIntervalUp = 50.0f;  // the speed power-up halves the interval
  g.DamageScale = 2.0f;
  TargetDummy* dummy = f.range().PlaceDummy(f.car() + Vec3(0, 0, 12), 0.0f);
  // Enough health to outlast the count. Floats hold whole numbers of this size exactly, so the sum
  // of the hits can be compared without rounding loss.
  dummy->health = dummy->maxHealth = 1e6f;
  f.tw.StepFrames(1);
  const int before = g.shotCount();
  f.tw.StepSeconds(1.0f);
  // The halved interval is 0.25 seconds, so one second gives 4 shots, each worth 20 * 2 = 40
  // damage.
  EXPECT_EQ(g.shotCount() - before, 4);
  EXPECT_FLOAT_EQ(dummy->maxHealth - dummy->health, 4 * 40.0f);

  const int second = g.guns[1].requiredKillCount, third = g.guns[2].requiredKillCount;
  // Kill counts come one by one, as in play, and run two past the third level's requirement to
  // show that the extra kills add no further level.
  for (int kills = 1; kills <= third + 2; ++kills) {
    g.CheckForGunLevelUp(kills);
    if (kills == second) {
      // The level counts from 0 and the label from 1.
      EXPECT_EQ(g.currentGunLevel, 1);
      EXPECT_EQ(LevelLabel(g), "Gun Level : 2");
      EXPECT_FALSE(g.ShootingEnabled);
      f.tw.StepSeconds(1.05f);  // the swap takes a second
      EXPECT_TRUE(g.ShootingEnabled);
      EXPECT_FALSE(g.guns[0].gunGameObject->activeSelf());
      EXPECT_EQ(g.guns[1].gunGameObject->transform().localScale(), g.guns[1].Scale);
    }
  }
  EXPECT_EQ(g.currentGunLevel, 2);
  EXPECT_EQ(LevelLabel(g), "Gun Level : 3");
}

TEST(Gun, QuickLevelUpsDoNotOverlapAndASwapDuringDeathLeavesTheGunOff) {
  CombatFixture f;
  auto& g = f.gun();
  g.CheckForGunLevelUp(g.guns[1].requiredKillCount);
  f.tw.StepSeconds(0.3f);
  // The first swap is 0.3 seconds in. Left running, it would finish inside the wait below and
  // could leave the second gun showing beside the third.
  g.CheckForGunLevelUp(g.guns[2].requiredKillCount);
  f.tw.StepSeconds(1.05f);
  for (size_t i = 0; i < 2; ++i) EXPECT_FALSE(g.guns[i].gunGameObject->activeSelf()) << i;
  EXPECT_EQ(g.guns[2].gunGameObject->transform().localScale(), g.guns[2].Scale);
  // The turret must be the pivot of the gun now shown, or aiming would turn a hidden one.
  EXPECT_EQ(g.turretGameObject, g.guns[2].gunPivotObject);

  g.GunInit();
  g.CheckForGunLevelUp(g.guns[1].requiredKillCount);
  // Death falls in the middle of a swap. A swap normally ends by switching shooting back on, which
  // it must not do for a dead player.
  f.entity().Die(true);
  f.tw.StepSeconds(1.05f);
  EXPECT_FALSE(g.ShootingEnabled);
  // The next match starts from a full-size first level, whatever was half grown.
  g.CheckForGunLevelUp(0);
  g.GunInit();
  EXPECT_TRUE(g.guns[0].gunGameObject->activeSelf());
  EXPECT_EQ(g.guns[0].gunGameObject->transform().localScale(), g.guns[0].Scale);
  for (size_t i = 1; i < g.guns.size(); ++i) EXPECT_FALSE(g.guns[i].gunGameObject->activeSelf()) << i;
  // A list of a single level resets without reading past it.
  g.guns.resize(1);
  // A level of 1 is now past the end of the list, so the reset may not use it as an index.
  g.currentGunLevel = 1;
  g.GunInit();
  EXPECT_EQ(g.currentGunLevel, 0);
  // There is no second level to reach, so the count leaves the level at 0.
  g.CheckForGunLevelUp(1);
  EXPECT_EQ(g.currentGunLevel, 0);
}

TEST(Gun, OwnBulletsPassThroughTheOwnShield) {
  CombatFixture f;
  f.entity().TakePickUp("Shield", nullptr);
  TargetDummy* dummy = f.range().PlaceDummy(f.car() + Vec3(0, 0, 12), 0.0f);
  f.tw.StepSeconds(0.6f);
  EXPECT_GT(f.gun().shotCount(), 0);
  // Only damage on the dummy proves that a bullet got out through the shield; a shot count alone
  // would not.
  EXPECT_LT(dummy->health, dummy->maxHealth);
}

// At 800 units per second a bullet moves 16 units per physics step, far more than
// a wall's or a car's thickness: continuous collision must still stop every one.
TEST(Bullets, FastBulletsNeverPassThroughAThinWallOrACar) {
  testing::TestWorld tw;
  // The layers need their names before anything looks them up by name.
  NameGameLayers();
  // Three bullets share each lane, so they must not collide with one another.
  Physics::IgnoreLayerCollision("Bullet", "Bullet");
  GameObject* wall = tw.Create("Wall");
  wall->layer = Layers::NameToLayer("Obstacle");
  wall->transform().SetPosition({0, 1, 30});
  wall->AddComponent<BoxCollider>()->SetSize({40, 4, 0.3f});
  GameObject* car = tw.Create("Car");
  car->transform().SetPosition({0, 0, 14});
  auto* body = car->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  auto* capsule = car->AddComponent<CapsuleCollider>();
  // Lying along X, the capsule fills x from -2 to 2 and z from 13.5 to 14.5.
  capsule->SetDirection(CapsuleCollider::Axis::X);
  capsule->SetRadius(0.5f);
  capsule->SetHeight(4.0f);
  capsule->SetCenter({0, 1, 0});
  struct Catcher : Component {
    int caught = 0;
    void OnCollisionEnter(const Collision& c) override {
      if (c.gameObject->tag == "EnemyBullet") {
        ++caught;
        // The car removes the bullets it catches. The wall has no such component, so bullets that
        // reach it have to vanish by themselves.
        Destroy(c.gameObject);
      }
    }
  };
  auto* catcher = car->AddComponent<Catcher>();
  Prefab bullet = BulletPrefab("EnemyBullet", 10, 800, 1.0f, 1, Color(1, 0, 0));
  int fired = 0;
  for (float x = -6.0f; x <= 6.0f; x += 0.75f) {
    // Without a sweep, one step would carry these starts to 16, 19.7 and 23.3, all beyond the car,
    // and the next step beyond the wall.
    for (float z0 : {0.0f, 3.7f, 7.3f}) {  // start points that do not line up with a step
      Instantiate(bullet, Vec3(x, 1, z0), Quat(1, 0, 0, 0));
      ++fired;
    }
    tw.StepFrames(6);
    for (BulletController* b : tw.world().FindObjectsOfType<BulletController>())
      EXPECT_LT(b->transform().position().z, 30.0f) << "passed the wall at x " << x;
  }
  tw.StepFrames(4);
  EXPECT_TRUE(tw.world().FindObjectsOfType<BulletController>().empty());
  // The car spans |x| <= 2 (caps included): every bullet there was handled by the car.
  int inCarSpan = 0;
  // The lanes at 0, 0.75 and 1.5 on both sides count: 5 lanes of 3 bullets make 15 of the 51
  // fired, and the other 36 meet only the wall.
  for (float x = -6.0f; x <= 6.0f; x += 0.75f) inCarSpan += std::abs(x) < 2.0f ? 3 : 0;
  EXPECT_EQ(catcher->caught, inCarSpan);
  EXPECT_GT(fired, inCarSpan);
}

}  // namespace
}  // namespace vantor::game
