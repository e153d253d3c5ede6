#pragma once
// A small open floor with its navmesh and enemy cars built from the game's own
// template builder, for the enemy tests.
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemy/EnemyEntity.h"
#include "game/enemy/EnemyGunController.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/scene/EnemyCars.h"
#include "game/scene/GameScene.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {

inline EnemyTemplate TestTemplate(std::vector<int> routes = {0}) {
  EnemyTemplate t;
  t.name = "TestEnemy";
  t.look = {"coupe", 4.0f, 2.0f, 1.1f};
  t.maxHealth = 100;
  t.maxArmor = 30;
  t.speed = 10;
  t.acceleration = 30;
  t.angularSpeed = 720;
  t.stoppingDistance = 1.5f;
  t.detectionRadius = 20;
  t.maxFollowDistance = 30;
  PlayerGunLevel gun;
  gun.model = "twin";
  gun.shootInterval = 1.0f;
  gun.bulletSpeed = 60.0f;
  t.guns = {gun};
  t.routes = std::move(routes);
  t.paints = {Color(0.5f, 0.8f, 0.4f)};
  t.smokes = {Color(1, 1, 1)};
  return t;
}

struct EnemyFixture {
  testing::TestWorld tw{1.0f / 60.0f};
  std::vector<std::vector<Vec3>> routes{{{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}}, {{-20, 0, 20}, {-20, 0, -20}}};

  EnemyFixture() {
    NameGameLayers();
    NavMeshSource floor;
    floor.AddGround(-50, -50, 50, 50);
    NavWorld::Of(tw.world()).SetNavMesh(NavMesh::Build(floor));
    // Present from the start, as in the game: a system added during a physics step (by a
    // first hit sound) would change the world's system list while it is being walked.
    tw.world().GetOrAddSystem<AudioSystem>();
  }

  GameObject* Enemy(const Vec3& at, const EnemyTemplate& t = TestTemplate()) {
    GameObject* car = Instantiate(EnemyCarPrefab(t, routes, GameAudioGroups{}));
    car->transform().SetPosition(at);
    return car;
  }
  // A stand-in for the player's car: a static box tagged "Player" on the player layer.
  GameObject* Player(const Vec3& at) {
    GameObject* o = tw.Create("PlayerCar");
    o->tag = "Player";
    o->layer = Layers::NameToLayer("Player");
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->SetSize({2, 2, 4});
    return o;
  }
  GameObject* PowerUp(const char* tag, const Vec3& at) {
    GameObject* o = tw.Create(tag);
    o->tag = tag;
    o->layer = Layers::NameToLayer("Collectable");
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({1.5f, 1.5f, 1.5f});
    box->SetTrigger(true);
    return o;
  }
};

}  // namespace vantor::game
