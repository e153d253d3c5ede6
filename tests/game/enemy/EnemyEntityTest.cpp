/*
 * Exercises an enemy car's armour, health, pick-ups, timed effects and death. Tests either call
 * Hit or TakeDamage directly, or place bullets and power-ups and step the world until contact
 * takes effect. Timed behaviour is checked just before and just after its limit. The expected
 * numbers rest on the fixture's car starting with 100 health and 30 armour, and where contact
 * matters the car's agent is switched off so that it stays put.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/director/MasterManager.h"
#include "game/scene/PlayerCombat.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace vantor::game {
namespace {

EnemyEntity& Entity(GameObject* car) { return *car->GetComponent<EnemyEntity>(); }

TEST(EnemyEntity, ArmourTakesDamageFirstAndTheRestReachesHealth) {
  // Against 50 damage, 30 armour leaves 20 for health, which drops to 80, while 60 armour absorbs
  // it all and keeps 10.
  struct Case {
    float armor, damage, health, armorAfter;
  } cases[] = {{30, 50, 80, 0}, {0, 50, 50, 0}, {60, 50, 100, 10}};
  for (const Case& c : cases) {
    EnemyFixture f;
    EnemyEntity& e = Entity(f.Enemy({0, 0, 0}));
    e.currentArmor = c.armor;
    e.TakeDamage(c.damage);
    EXPECT_FLOAT_EQ(e.currentHealth, c.health) << c.armor;
    EXPECT_FLOAT_EQ(e.currentArmor, c.armorAfter) << c.armor;
  }
}

TEST(EnemyEntity, HealthAndArmourAreInPlaceFromCreation) {
  EnemyFixture f;
  EnemyEntity& e = Entity(f.Enemy({0, 0, 0}));
  EXPECT_FLOAT_EQ(e.currentHealth, 100);
  EXPECT_FLOAT_EQ(e.currentArmor, 30);
}

TEST(EnemyEntity, ArmourRegrowsTwoSecondsAfterTheLastHitAndAHitStopsIt) {
  EnemyFixture f;
  EnemyEntity& e = Entity(f.Enemy({0, 0, 0}));
  f.tw.StepFrames(1);
  e.Hit(false, 30, {}, math::kUp);
  EXPECT_FLOAT_EQ(e.currentArmor, 0);
  // Just short of the two-second wait. The next 0.25 brings it to 2.15 seconds, when regrowth has
  // begun but is not finished.
  f.tw.StepSeconds(1.9f);
  EXPECT_FLOAT_EQ(e.currentArmor, 0);
  f.tw.StepSeconds(0.25f);
  EXPECT_GT(e.currentArmor, 0);
  EXPECT_LT(e.currentArmor, 30);
  // This hit restarts the wait, so one second later nothing has grown. Three seconds after it the
  // armour is full again.
  e.Hit(false, 5, {}, math::kUp);
  const float after = e.currentArmor;
  f.tw.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(e.currentArmor, after);
  f.tw.StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(e.currentArmor, 30);  // capped at its own maximum
}

TEST(EnemyEntity, BulletsHurtByTheirTagAndAreRemoved) {
  // Either bullet tag takes the armour from 30 to 10, while an untagged bullet changes nothing.
  // The removal and fromPlayer checks apply only to bullets that hurt.
  struct Case {
    const char* tag;
    float armorAfter;
    bool fromPlayer;
  } cases[] = {{"EnemyBullet", 10, false}, {"PlayerBullet", 10, true}, {"Untagged", 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    EnemyFixture f;
    GameObject* car = f.Enemy({0, 0, 0});
    EnemyEntity& e = Entity(car);
    // A driving car could leave the path of the bullet, which starts at x = 8 and flies towards
    // the origin.
    car->GetComponent<EnemyVehicle>()->agent->SetEnabled(false);
    // Held as a Ref because it turns false once the bullet is destroyed, which is how the removal
    // is seen.
    Ref<GameObject> bullet = Instantiate(BulletPrefab(c.tag, 20, 40, 2, 0, Color(1, 1, 1)), Vec3(8, 0, 0),
                                         math::LookRotation(Vec3(-1, 0, 0)));
    bullet->tag = c.tag;
    f.tw.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(e.currentArmor, c.armorAfter);
    if (c.armorAfter < 30) {
      EXPECT_FALSE(bullet);
      EXPECT_EQ(e.takingDamageFromPlayer, c.fromPlayer);
    }
  }
}

TEST(EnemyEntity, AShieldedCarTakesNoDamage) {
  EnemyFixture f;
  EnemyEntity& e = Entity(f.Enemy({0, 0, 0}));
  e.isShield = true;
  // Without the shield, 50 damage would use up the 30 armour and take 20 health.
  e.Hit(true, 50, {}, math::kUp);
  EXPECT_FLOAT_EQ(e.currentHealth, 100);
  EXPECT_FLOAT_EQ(e.currentArmor, 30);
}

TEST(EnemyEntity, PickUpsAreTakenOnceAndATimedOneOnlyWithoutAnother) {
  EnemyFixture f;
  GameObject* car = f.Enemy({0, 0, 0});
  EnemyEntity& e = Entity(car);
  f.tw.StepFrames(1);
  car->GetComponent<EnemyVehicle>()->agent->SetEnabled(false);  // stands on the pick-ups
  Ref<GameObject> speed = f.PowerUp("AttackSpeed", car->transform().position());
  Ref<GameObject> range = f.PowerUp("AttackRange", car->transform().position());
  // Health is not timed, so it is taken whichever timed pick-up is already running.
  Ref<GameObject> health = f.PowerUp("Health", car->transform().position());
  f.tw.StepFrames(3);
  EXPECT_FALSE(health);  // taken even at full health
  EXPECT_FLOAT_EQ(e.currentHealth, 100);
  EXPECT_EQ(bool(speed) + bool(range), 1);  // the first timed one in query order, the other stays
  EXPECT_EQ(e.isAttackSpeed + e.isAttackRange, 1);
}

TEST(EnemyEntity, TwoCarsOnOnePowerUpInOneStepTakeItOnceAndTheCounterStaysAtZero) {
  EnemyFixture f;
  GameObject* managers = f.tw.Create("Managers");
  auto* director = managers->AddComponent<MasterManager>();
  director->SetEnabled(false);  // only its counters are used here
  GameObject* a = f.Enemy({0, 0, 0});
  GameObject* b = f.Enemy({0.5f, 0, 0});
  f.tw.StepFrames(1);
  for (GameObject* car : {a, b}) car->GetComponent<EnemyVehicle>()->agent->SetEnabled(false);
  // The shield below is not counted here, so lowering the count when it is taken must stop at 0
  // and not reach -1.
  director->createdShields = 0;
  // Midway between the cars, so both touch it in the same step.
  f.PowerUp("Shield", (a->transform().position() + b->transform().position()) * 0.5f);
  f.tw.StepFrames(3);
  EXPECT_EQ(Entity(a).isShield + Entity(b).isShield, 1);
  EXPECT_EQ(director->createdShields, 0);
}

TEST(EnemyEntity, TimedPowerUpsEndOnTheirClocks) {
  struct Case {
    const char* tag;
    float seconds;
  } cases[] = {{"Shield", 5}, {"AttackSpeed", 10}, {"AttackRange", 10}, {"AttackDamage", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    EnemyFixture f;
    GameObject* car = f.Enemy({0, 0, 0});
    EnemyEntity& e = Entity(car);
    f.tw.StepFrames(1);
    car->GetComponent<EnemyVehicle>()->agent->SetEnabled(false);
    f.PowerUp(c.tag, car->transform().position());
    f.tw.StepFrames(2);
    // Each power-up may change only its own value: the other two must keep their base of 100, 0 or
    // 1. A shield changes none of the three.
    EXPECT_EQ(e.enemyGunController->shootIntervalUp, std::string(c.tag) == "AttackSpeed" ? 50 : 100);
    EXPECT_EQ(e.enemyVehicleController->detectionRadiusUp, std::string(c.tag) == "AttackRange" ? 50 : 0);
    EXPECT_EQ(e.enemyGunController->DamageScale, std::string(c.tag) == "AttackDamage" ? 2 : 1);
    // For the 5-second shield this stops shortly after 4.8 seconds, still running, and the next
    // 0.3 carries it past the end.
    f.tw.StepSeconds(c.seconds - 0.2f);
    EXPECT_GT(e.skillTime, 0);
    f.tw.StepSeconds(0.3f);
    EXPECT_EQ(e.skillTime, 0);
    EXPECT_FALSE(e.isShield || e.isAttackSpeed || e.isAttackRange || e.isAttackDamage);
    EXPECT_EQ(e.enemyGunController->shootIntervalUp, 100);
    EXPECT_EQ(e.enemyVehicleController->detectionRadiusUp, 0);
    EXPECT_EQ(e.enemyGunController->DamageScale, 1);
  }
}

TEST(EnemyEntity, DyingStopsTheCarsWorkShrinksItAndIgnoresFurtherHits) {
  EnemyFixture f;
  GameObject* car = f.Enemy({0, 0, 0});
  // Outlives the car as a handle: it turns false on destruction, when the raw pointer may no
  // longer be used.
  Ref<GameObject> alive = car;
  EnemyEntity& e = Entity(car);
  f.tw.StepFrames(1);
  // Far more than the 130 of health and armour together, so one hit kills.
  e.Hit(false, 1000, {}, math::kUp);
  EXPECT_TRUE(e.isDie);
  EXPECT_FALSE(e.enemyVehicleController->EnemyEnabled);
  EXPECT_FALSE(e.enemyGunController->ShootingEnabled);
  const float health = e.currentHealth;
  e.Hit(false, 1000, {}, math::kUp);
  EXPECT_FLOAT_EQ(e.currentHealth, health);
  // The car is still there but smaller after 0.15 seconds, and gone by 0.3.
  f.tw.StepSeconds(0.15f);
  ASSERT_TRUE(alive);
  EXPECT_LT(car->transform().localScale().x, 1.0f);
  f.tw.StepSeconds(0.15f);
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace vantor::game
