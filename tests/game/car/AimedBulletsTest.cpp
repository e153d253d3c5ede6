// Aimed bullets against still cars, for both sides' guns. A bullet at 800 units per
// second covers 16 units in one physics step, more than any distance here, so each
// hit rests on continuous collision reporting the car that the sweep met.
#include <cmath>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "game/car/BulletController.h"
#include "game/enemy/EnemyEntity.h"
#include "game/enemy/EnemyGunController.h"
#include "game/enemy/EnemyVehicle.h"
#include "tests/game/car/CombatFixture.h"

namespace vantor::game {
namespace {

constexpr float kDistances[] = {3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18, 20};
constexpr int kBearings = 8;

// Overrides a bullet's homing draw once it has drawn: 0 homes, 1 flies straight.
struct ForcedDraw : Component {
  int r = 0;
  void Start() override { GetComponent<BulletController>()->r = r; }
};

Prefab WithDraw(Prefab bullet, int r) {
  return Prefab{bullet.name, [bullet, r](World& world) {
                  GameObject* o = bullet.build(world);
                  o->AddComponent<ForcedDraw>()->r = r;
                  return o;
                }};
}

const char* DrawName(int r) { return r == 0 ? "homing" : "straight"; }

float TemplateDamage(World& world, const Prefab& bullet) {
  GameObject* o = bullet.build(world);
  const float damage = o->GetComponent<BulletController>()->Damage;
  Destroy(o);
  return damage;
}

// The arena's props out of the way, so that every bearing is open ground.
void ClearProps(World& world) {
  for (Transform* child : world.Find("Arena")->transform().children()) {
    const std::string& n = child->gameObject().name;
    if (n == "building" || n == "barrier" || n == "container" || n == "crate") child->gameObject().SetActive(false);
  }
}

Vec3 AtBearing(const Vec3& from, float distance, int bearing) {
  const float a = glm::radians(360.0f / kBearings * static_cast<float>(bearing));
  return {from.x + distance * std::sin(a), 0.0f, from.z + distance * std::cos(a)};
}

TEST(AimedBullets, ThePlayersGunKillsAStillTargetInTheFewestShotsAtEveryDistanceAndBearing) {
  for (int r : {0, 1}) {
    CombatFixture f;
    ClearProps(f.tw.world());
    auto& g = f.gun();
    g.guns.resize(1);  // the kills never swap the gun
    g.bulletPrefab = WithDraw(g.bulletPrefab, r);
    const float damage = TemplateDamage(f.tw.world(), g.bulletPrefab) * g.DamageScale;
    std::string misses;
    for (float d : kDistances)
      for (int b = 0; b < kBearings; ++b) {
        TargetDummy* dummy = f.range().PlaceDummy(AtBearing(f.car(), d, b), 0.0f);
        const int wanted = static_cast<int>(std::ceil(dummy->health / damage));
        const int before = g.shotCount();
        for (int frame = 0; frame < 600 && f.range().dummyCount() > 0; ++frame) f.tw.StepFrames(1);
        const int shots = g.shotCount() - before;
        if (f.range().dummyCount() > 0 || shots != wanted)
          misses += fmt::format("{} units at {} degrees: {} shots{}\n", d, 45 * b, shots,
                                f.range().dummyCount() > 0 ? " and still standing" : "");
        f.range().ClearDummies();
        f.tw.StepSeconds(0.6f);  // the gun ready again
      }
    EXPECT_EQ(misses, "") << DrawName(r) << " bullets of " << damage << " damage";
  }
}

// A real enemy car of the match field, standing still with its driving switched off,
// fires single shots at the still player car: every one takes its damage.
TEST(AimedBullets, AnEnemysGunHitsAStillPlayerWithEveryShotAtEveryDistanceAndBearing) {
  for (int r : {0, 1}) {
    GameFixture f(1);
    f.tw.StepFrames(2);
    f.StartMatch();
    f.tw.StepSeconds(0.6f);
    f.director().StopCollectables();
    ClearProps(f.tw.world());
    VantorPlayerEntity& player = *f.director().playerEntityController;
    f.director().playerGunController->ShootingEnabled = false;
    ASSERT_EQ(f.director().createdEnemies.size(), 1u);
    GameObject* enemy = f.director().createdEnemies.front().get();
    enemy->GetComponent<EnemyVehicle>()->SetEnabled(false);
    enemy->GetComponent<NavMeshAgent>()->SetEnabled(false);
    auto* gun = enemy->GetComponent<EnemyGunController>();
    gun->bulletPrefab = WithDraw(gun->bulletPrefab, r);
    const float damage = TemplateDamage(f.tw.world(), gun->bulletPrefab);
    std::string misses;
    for (float d : kDistances)
      for (int b = 0; b < kBearings; ++b) {
        const Vec3 car = player.transform().position();
        enemy->transform().SetPosition(AtBearing(car, d, b) + Vec3(0, enemy->transform().position().y, 0));
        enemy->transform().LookAt(Vec3(car.x, enemy->transform().position().y, car.z));
        f.tw.StepFrames(2);
        for (int frame = 0; frame < 20; ++frame) {  // the turret on its target
          gun->FaceTarget(player.transform());
          f.tw.StepFrames(1);
        }
        player.currentHealth = player.maxHealth;
        player.currentArmor = player.maxArmor;
        const float life = player.currentHealth + player.currentArmor;
        gun->Shoot(player.transform(), glm::distance(enemy->transform().position(), car));
        for (int frame = 0; frame < 120 && !f.tw.world().FindObjectsOfType<BulletController>().empty(); ++frame)
          f.tw.StepFrames(1);
        const float taken = life - player.currentHealth - player.currentArmor;
        if (std::abs(taken - damage) > 0.01f)
          misses += fmt::format("{} units at {} degrees: {} taken\n", d, 45 * b, taken);
      }
    EXPECT_EQ(misses, "") << DrawName(r) << " bullets of " << damage << " damage";
  }
}

// A real enemy drives at the still player car until its nose rays halt it a few
// units in front: every shot of the player's gun then hurts it.
TEST(AimedBullets, AnEnemyHaltedInFrontOfTheStillPlayerIsHurtByEveryShot) {
  GameFixture f(1);
  f.tw.StepFrames(2);
  f.StartMatch();
  f.tw.StepSeconds(0.6f);
  f.director().StopCollectables();
  VantorCarGunController& gun = *f.director().playerGunController;
  gun.ShootingEnabled = false;  // until the enemy has halted
  const Transform& player = f.director().playerGameObject->transform();
  ASSERT_EQ(f.director().createdEnemies.size(), 1u);
  GameObject* enemy = f.director().createdEnemies.front().get();
  auto* entity = enemy->GetComponent<EnemyEntity>();
  entity->currentHealth = entity->maxHealth = 1e6f;  // it lasts the whole count
  const Vec3 ahead = player.position() + player.forward() * 16.0f;
  enemy->transform().SetPosition(Vec3(ahead.x, enemy->transform().position().y, ahead.z));
  enemy->transform().LookAt(Vec3(player.position().x, enemy->transform().position().y, player.position().z));
  Vec3 last = enemy->transform().position();
  int still = 0;
  for (int frame = 0; frame < 600 && still < 30; ++frame) {
    f.tw.StepFrames(1);
    const Vec3 now = enemy->transform().position();
    still = glm::distance(now, last) < 0.005f ? still + 1 : 0;
    last = now;
  }
  const float gap = glm::distance(Vec2(last.x, last.z), Vec2(player.position().x, player.position().z));
  ASSERT_GE(still, 30) << "the enemy never halted";
  EXPECT_GT(gap, 6.0f);
  EXPECT_LT(gap, 9.0f);

  const float damage = TemplateDamage(f.tw.world(), gun.bulletPrefab) * gun.DamageScale;
  const float life = entity->currentHealth + entity->currentArmor;
  const int before = gun.shotCount();
  gun.ShootingEnabled = true;
  f.tw.StepSeconds(6.0f);
  gun.ShootingEnabled = false;
  f.tw.StepFrames(3);  // the last bullet lands
  const int shots = gun.shotCount() - before;
  EXPECT_GE(shots, 10);
  EXPECT_FLOAT_EQ(life - entity->currentHealth - entity->currentArmor, shots * damage) << shots << " shots";
  EXPECT_TRUE(f.director().playerEntityController->PlayerIsAlive);
}

}  // namespace
}  // namespace vantor::game
