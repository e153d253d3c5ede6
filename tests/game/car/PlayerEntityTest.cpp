/*
 * Exercises the player car's health, armour, pick-ups, timed power-ups, shield and revive in a
 * combat scene. Each test builds its own CombatFixture and acts on the entity, either by calling
 * it directly or by placing things in the world for it to meet. It then steps the game clock,
 * because armour regrowth, bar drain and pick-up contacts advance with time. Results are read from
 * the entity and from what it drives: the director's counters, the gun's modifiers, the shield and
 * the shared colour grading profile.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/car/BulletController.h"
#include "game/enemy/DamageNumbersManager.h"
#include "game/director/RevivePopUpController.h"
#include "tests/game/car/CombatFixture.h"

namespace vantor::game {
namespace {

// Goes through the global VolumeController instance without a null check, so call it only while a
// scene that sets the instance exists.
float Saturation() { return VolumeController::instance->profile->colorAdjustments.saturation.value; }

TEST(PlayerEntity, ArmourTakesHitsFirstAndOnlyHitsOnBareHealthDarkenTheScreen) {
  CombatFixture f;
  auto& e = f.entity();
  ASSERT_EQ(e.maxHealth, 150.0f);
  e.currentArmor = 30.0f;
  e.TakeDamage(50.0f);
  EXPECT_EQ(e.currentArmor, 0.0f);
  // Armour absorbs 30 of the 50 and the remaining 20 falls through to health: 150 - 20 = 130.
  EXPECT_EQ(e.currentHealth, 130.0f);
  EXPECT_FLOAT_EQ(Saturation(), 10.0f);  // the overflow does not touch the mood
  e.TakeDamage(75.0f);
  EXPECT_EQ(e.currentHealth, 55.0f);
  // Saturation is linear in health: full health gives 10, none gives -100, and 55 of 150 gives
  // about -59.7.
  EXPECT_NEAR(Saturation(), 110.0f * (55.0f / 150.0f) - 100.0f, 0.5f);  // the fade back has begun
  f.tw.StepFrames(1);
  EXPECT_NEAR(e.healthBar->fillAmount, 55.0f / 150.0f, 1e-5f);
  // Exactly 0 is death; the first one of the match is offered a revive, the car waits on it.
  e.TakeDamage(55.0f);
  EXPECT_FALSE(e.PlayerIsAlive);
  EXPECT_EQ(e.dieCount, 1);
  EXPECT_FALSE(f.director().countTime);
  ASSERT_NE(RevivePopUpController::Instance, nullptr);
  EXPECT_TRUE(RevivePopUpController::Instance->isOpen());
  EXPECT_TRUE(e.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(VolumeController::instance->profile->colorAdjustments.postExposure.value, -3.0f);
}

TEST(PlayerEntity, ZeroMaximaGiveEmptyBarsAndANumberMood) {
  CombatFixture f;
  auto& e = f.entity();
  // A plain current / maximum would be 0 / 0 for armour and 10 / 0 for health, so the bars have to
  // come out as 0 instead of NaN or infinity.
  e.maxArmor = e.currentArmor = 0.0f;
  e.maxHealth = 0.0f;
  e.currentHealth = 10.0f;
  f.tw.StepFrames(1);
  EXPECT_EQ(e.armorBar->fillAmount, 0.0f);
  EXPECT_EQ(e.healthBar->fillAmount, 0.0f);
  e.TakeDamage(5.0f);
  EXPECT_FALSE(std::isnan(Saturation()));
  // A health ratio taken as 0 lands on 110 * 0 - 100 = -100, the dark end of the scale.
  EXPECT_NEAR(Saturation(), -100.0f, 0.5f);
}

TEST(PlayerEntity, ArmourRegrowsTwoSecondsAfterTheLastHitUpToItsMaximum) {
  CombatFixture f;
  auto& e = f.entity();
  e.TakeDamage(50.0f);  // armour 60 -> 10
  f.tw.StepSeconds(1.5f);
  e.TakeDamage(5.0f);   // restarts the quiet time
  // Now 3.4 s after the first hit but only 1.9 s after the second, so nothing has regrown and 10 -
  // 5 = 5 still stands.
  f.tw.StepSeconds(1.9f);
  EXPECT_EQ(e.currentArmor, 5.0f);
  // Passes the two second mark by 0.1 s, which is room for roughly 10 points of regrowth.
  f.tw.StepSeconds(0.2f);
  EXPECT_GT(e.currentArmor, 5.0f);
  // Another 0.6 s could add 60 points, more than is missing, so ending on exactly 60 shows the
  // stop at maxArmor.
  f.tw.StepSeconds(0.6f);  // 100 per second
  EXPECT_EQ(e.currentArmor, 60.0f);
  // Armour above 100 never starts regrowing; below it refills to the full maximum.
  e.maxArmor = 150.0f;
  e.currentArmor = 120.0f;
  f.tw.StepSeconds(3.0f);
  EXPECT_EQ(e.currentArmor, 120.0f);
  // 120 - 30 = 90 is below 100, so regrowth may start; after the 2 s wait the other 1.5 s is ample
  // for the missing 60 points.
  e.TakeDamage(30.0f);
  f.tw.StepSeconds(3.5f);
  EXPECT_EQ(e.currentArmor, 150.0f);
}

TEST(PlayerEntity, PickUpsThroughTheirVolumes) {
  CombatFixture f;
  auto& e = f.entity();
  e.currentHealth = 40.0f;
  ASSERT_NE(f.range().PlacePickUp("Health"), nullptr);
  // The counter rises on placing and falls on collection, so it tells whether a pick-up is still
  // lying in the arena.
  EXPECT_EQ(f.director().createdHealths, 1);
  f.tw.StepFrames(3);
  EXPECT_EQ(e.currentHealth, 90.0f);
  EXPECT_EQ(f.director().createdHealths, 0);
  auto numbers = f.tw.world().FindObjectsOfType<FloatingNumber>();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0]->value(), 50.0f);
  EXPECT_TRUE(numbers[0]->following());

  // Shield first; a timed pick-up touched meanwhile stays lying.
  f.range().PlacePickUp("Shield");
  f.tw.StepFrames(3);
  EXPECT_STREQ(e.activePowerUp(), "Shield");
  EXPECT_EQ(e.skillBar->color, Color(0, 1, 1, 1));
  GameObject* speed = f.range().PlacePickUp("AttackSpeed");
  f.tw.StepFrames(3);
  EXPECT_TRUE(speed->activeInHierarchy());
  EXPECT_EQ(f.director().createdAttackSpeed, 1);
  // The shield's bar stays full 2 s, then drains over 3 s.
  f.tw.StepSeconds(1.9f);
  EXPECT_NEAR(e.skillBar->fillAmount, 1.0f, 1e-4f);
  f.tw.StepSeconds(1.5f);
  // 3.4 s and a few frames after the pick-up, the drain has run for about 1.5 of its 3 s, which
  // leaves roughly half the bar.
  EXPECT_NEAR(e.skillBar->fillAmount, 0.5f, 0.05f);
  f.tw.StepSeconds(2.0f);
  EXPECT_STREQ(e.activePowerUp(), "none");
  EXPECT_EQ(e.skillBar->fillAmount, 0.0f);
}

TEST(PlayerEntity, TimedPowerUpsSetAndRestoreTheirEffects) {
  CombatFixture f;
  auto& e = f.entity();
  auto& g = f.gun();
  // Pairs a pick-up tag with a predicate that holds while its effect is on. The predicates join
  // several conditions with &&, so a false result only proves that one part was undone. That is
  // why the gun's values and the aim ring are checked one by one after the loop.
  struct Case {
    const char* tag;
    std::function<bool()> on;
  } cases[] = {
      {"AttackSpeed", [&] { return g.shootIntervalUp == 50.0f && e.attackSpeedEffect->activeSelf(); }},
      {"AttackRange",
       [&] { return g.detectionRadiusUp == 50.0f && !e.aimring->gameObject().activeSelf() && e.attackRangeEffect->activeSelf(); }},
      {"AttackDamage", [&] { return g.DamageScale == 2.0f && e.carMaterial->GetFloat("_Outline") == 1.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    ASSERT_TRUE(e.TakePickUp(c.tag, nullptr));
    EXPECT_TRUE(c.on());
    EXPECT_EQ(e.skillTime, 10.0f);
    // Runs 0.1 s past the 10 s duration, so the next tag in the loop does not meet a power-up that
    // is still active.
    f.tw.StepSeconds(10.1f);
    EXPECT_FALSE(c.on());
    EXPECT_STREQ(e.activePowerUp(), "none");
  }
  EXPECT_EQ(g.shootIntervalUp, 100.0f);
  EXPECT_EQ(g.detectionRadiusUp, 0.0f);
  EXPECT_EQ(g.DamageScale, 1.0f);
  EXPECT_TRUE(e.aimring->gameObject().activeSelf());
}

TEST(PlayerEntity, DeathClosesTheShieldColliderAndBarAndTheDownCarIgnoresPickUpsAndHits) {
  CombatFixture f;
  auto& e = f.entity();
  e.TakePickUp("Shield", nullptr);
  // Lets the shield open first, so that the checks after Die show it being shut and not merely
  // never opened.
  f.tw.StepFrames(10);
  ASSERT_TRUE(f.shield().open());
  e.Die(true);  // down but still in the scene, as while the revive is offered
  EXPECT_FALSE(f.shield().open());
  // No frame is stepped after Die, so the value for a closed shield has to be set at once, without
  // the usual fade.
  EXPECT_FLOAT_EQ(f.shield().disolve(), 1.0f);
  EXPECT_EQ(e.skillBar->fillAmount, 0.0f);
  EXPECT_EQ(e.skillTime, 0.0f);
  // Keeps the car active in the scene, or the untouched pick-up below would say nothing about how
  // a dead car behaves.
  e.gameObject().SetActive(true);
  const float health = e.currentHealth;
  f.range().PlacePickUp("Health");
  f.tw.StepFrames(3);
  EXPECT_EQ(f.director().createdHealths, 1);
  e.TakeDamage(20.0f);
  EXPECT_EQ(e.currentHealth, health);
  EXPECT_TRUE(f.tw.world().FindObjectsOfType<FloatingNumber>().empty());

  // Revive brings everything back with a fresh 5 s shield; a second tap does nothing more.
  e.currentHealth = 1.0f;
  e.Revive();
  e.Revive();
  EXPECT_TRUE(e.PlayerIsAlive);
  EXPECT_EQ(e.currentHealth, e.maxHealth);
  EXPECT_EQ(e.currentArmor, e.maxArmor);
  EXPECT_TRUE(e.isInvincible);
  EXPECT_EQ(e.skillTime, 5.0f);
  EXPECT_TRUE(f.gun().ShootingEnabled);
  EXPECT_TRUE(f.director().countTime);
}

TEST(PlayerEntity, BulletsOfAShooterHurtTheCarAndShowTheirDamageButOnlyRippleTheShield) {
  CombatFixture f;
  auto& e = f.entity();
  f.range().PlaceDummy(f.car() + Vec3(-8, 0, 0), 0.4f);
  // Long enough for one bullet to cross the 8 units and land, which takes the armour from 60 to
  // 50.
  f.tw.StepSeconds(0.3f);
  EXPECT_EQ(e.currentArmor, 50.0f);  // one enemy bullet of 10
  auto numbers = f.tw.world().FindObjectsOfType<FloatingNumber>();
  ASSERT_FALSE(numbers.empty());
  EXPECT_EQ(numbers[0]->value(), 10.0f);
  for (BulletController* b : f.tw.world().FindObjectsOfType<BulletController>())
    EXPECT_NE(b->gameObject().tag, "EnemyBullet");  // removed by the car it hit

  e.TakePickUp("Shield", nullptr);
  const float armour = e.currentArmor;
  // Together with the 0.3 s above this stays well under the 2 s regrowth delay, so unchanged
  // armour means the shield stopped the bullets, not that regrowth made up for them.
  f.tw.StepSeconds(0.45f);
  EXPECT_EQ(e.currentArmor, armour);
  EXPECT_EQ(f.shield().liveMarkers(), 1);
  EXPECT_NE(f.tw.world().Find("PlayerCar/Shield/ShieldHit"), nullptr);
  // The shooter has to go first, or new hits during the next second could keep a marker alive.
  f.range().ClearDummies();
  f.tw.StepSeconds(1.0f);  // ripple and hit effect are both gone once played
  EXPECT_EQ(f.shield().liveMarkers(), 0);
  EXPECT_EQ(f.tw.world().Find("PlayerCar/Shield/ShieldHit"), nullptr);
}

}  // namespace
}  // namespace vantor::game
