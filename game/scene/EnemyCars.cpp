/*
 * Assembles the enemy car prefab from an EnemyTemplate, and the explosion effect prefab. Work that
 * all cars of a template can share (patrol routes, meshes, paint materials, the scaled bar) is
 * done once when the prefab is made. The lambda then runs for each spawned car: it adds body,
 * collider and navigation agent, then the driving, entity and gun components, and wires these to
 * each other by plain pointers. The guns come late because they hang on the model's mount, and the
 * level-of-detail group must be told of them afterwards.
 */
#include "game/scene/EnemyCars.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/car/Gun.h"
#include "game/car/VantorEngineSound.h"
#include "game/enemy/EnemyEntity.h"
#include "game/enemy/EnemyRandomizer.h"
#include "game/enemy/EnemyGunController.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/scene/CarModels.h"
#include "game/scene/EntityBars.h"
#include "game/scene/GameAudio.h"
#include "game/scene/PlayerCombat.h"

namespace vantor::game {
namespace {

// Turns a layer name into a one-bit mask, so layer 8 gives 256. The clamp keeps the shift from
// being negative; an unregistered name then yields the bit of layer 0.
uint32_t LayerBit(const char* name) { return 1u << static_cast<unsigned>(std::max(0, Layers::NameToLayer(name))); }

// Must exceed the longest spark lifetime, 1.2, since the whole effect object is destroyed after
// this time.
constexpr float kEffectSeconds = 2.0f;
const Color kEnemyBulletColor{1.0f, 0.35f, 0.25f};
constexpr float kBarScale = 1.3f;
// Half the player's level beside the player's car (the camera sits about 32 units
// from it), so the field around never drowns the player's own engine.
constexpr float kEngineFullLevelDistance = 16.0f;

// The catalogue's pairing of bodies and engines: a rival sounds like the player's car of its kind.
int EngineForBody(const std::string& style) {
  // Styles not named here, such as coupe and truck, use engine 0.
  if (style == "muscle" || style == "tank") return 1;
  if (style == "racer" || style == "buggy") return 2;
  return 0;
}

void AddEngineSound(GameObject& car, EnemyVehicle& vehicle, EnemyEntity& entity, const CarBodyLook& look,
                    const GameAudioGroups& audio) {
  auto* engine = car.AddComponent<VantorEngineSound>();
  engine->nearestOnly = true;
  engine->AudioParent = &car.transform();
  engine->EngineMixerGroup = audio.inGame;  // silenced with the player's by a pause or a pop-up
  engine->UseGameEngines();
  // The same tuning as the player's car: its speeds reach the high band.
  engine->maxVehicleRPM = 4000.0f;
  engine->speedScale = 5.5f;
  engine->fullLevelDistance = kEngineFullLevelDistance;
  // The engine pulls its state through this function instead of being pushed updates. It holds
  // references to the vehicle and entity, which is sound because all three are components of the
  // same car. The engine index is worked out once, here, since a car's style doesn't change. A
  // dead car reports itself as not controlled.
  engine->input = [&vehicle, &entity, index = EngineForBody(look.style)] {
    EngineSoundInput in;
    in.controlled = !entity.isDie;
    in.speed = vehicle.currentSpeed();
    in.throttle = vehicle.throttle();
    in.engineIndex = index;
    return in;
  };
}

}  // namespace

Prefab EnemyCarPrefab(const EnemyTemplate& look, const std::vector<std::vector<Vec3>>& arenaRoutes,
                      const GameAudioGroups& audio) {
  std::vector<PatrolPoints> routes;
  // The indices aren't checked here: each must be below arenaRoutes.size(). LoadEnemyContent
  // enforces that when its routeCount is the size of this same list.
  for (int r : look.routes) routes.push_back({arenaRoutes[static_cast<size_t>(r)]});
  const CarMeshes meshes = BuildCarMeshes(look.look);
  std::vector<std::shared_ptr<Material>> paints;
  // One material per paint, shared by the cars of this template. The list must not be empty, as
  // the spawn code below takes its front element.
  for (const Color& c : look.paints) paints.push_back(Material::Create(ShaderKind::Lit, c, look.name + " paint"));
  // A little larger than the player's own bars, so nicks read across the arena.
  const Prefab bar{"EnemyCarEntityCanvas", [canvas = EnemyCarEntityCanvasPrefab()](World& world) {
                     GameObject* o = canvas.build(world);
                     o->transform().SetLocalScale(Vec3(kBarScale));
                     return o;
                   }};
  // Everything is captured by value, so the prefab can be used after the template, the arena
  // routes and the audio groups passed in are gone.
  return Prefab{look.name, [look, routes, meshes, paints, bar, audio](World& world) {
    GameObject* car = world.CreateObject(look.name);
    car->tag = "Enemy";
    car->layer = std::max(0, Layers::NameToLayer("Enemy"));
    auto* body = car->AddComponent<Rigidbody>();
    // Kinematic, so collisions and gravity don't push the car about; its movement comes from the
    // navigation agent.
    body->SetKinematic(true);
    auto* capsule = car->AddComponent<CapsuleCollider>();
    // The car faces +Z, so the capsule lies along its length.
    capsule->SetDirection(CapsuleCollider::Axis::Z);
    capsule->SetRadius(look.look.width / 2.0f);
    capsule->SetHeight(look.look.length);
    // Centred on the car's origin: a shape with an offset becomes a compound, whose
    // contact tests cost the detection queries of every other car several times more.

    auto* agent = car->AddComponent<NavMeshAgent>();
    agent->speed = look.speed;
    agent->acceleration = look.acceleration;
    agent->angularSpeed = look.angularSpeed;
    agent->stoppingDistance = look.stoppingDistance;
    // Slightly more than half the width, to keep the flanks off walls, but never above the largest
    // radius the navigation world accepts. A car 2.0 wide asks for 1.2.
    agent->radius = std::min(look.look.width * 0.6f, NavWorld::kMaxAgentRadius);

    GameObject* model = BuildEnemyCarBody(world, "Model", meshes, paints.front());
    model->transform().SetParent(&car->transform(), false);
    GameObject* anchor = world.CreateObject("CanvasPosition", &car->transform());

    // All three components are added before any is wired, because the vehicle, entity and gun
    // controller need pointers to one another.
    auto* vehicle = car->AddComponent<EnemyVehicle>();
    auto* entity = car->AddComponent<EnemyEntity>();
    auto* gun = car->AddComponent<EnemyGunController>();
    vehicle->patrolPoints = routes;
    vehicle->gunController = gun;
    vehicle->agent = agent;
    vehicle->detectionRadius = look.detectionRadius;
    vehicle->maxFollowDistance = look.maxFollowDistance;
    // Includes the Enemy layer, which this car is on too, so a search with this mask can also find
    // the car itself; playerLayer holds the player's bit alone.
    vehicle->mask = LayerBit("Player") | LayerBit("Enemy");
    vehicle->playerLayer = LayerBit("Player");
    vehicle->enemyEntity = entity;

    entity->maxHealth = look.maxHealth;
    entity->maxArmor = look.maxArmor;
    entity->wantedCanvasPosition = anchor;
    entity->enemyVehicleController = vehicle;
    entity->enemyGunController = gun;
    // The child names used with Find, here and below, must match the tree BuildCarObject makes.
    // The results are dereferenced at once, so renaming a part there means changing it here.
    entity->renderer = model->transform().Find("Body")->gameObject().GetComponent<MeshRenderer>();
    entity->mask = LayerBit("Collectable");
    entity->EntityCanvasPrefap = bar;
    entity->shieldEffectGameObject = BuildShieldBubble(world, *car);
    entity->takeDamageSound = AddSound(world, *car, "HitSound", "hit_0", audio.inGame);
    entity->takeDamageSound->volume = 0.5f;
    entity->healthPickUpEffect = AddBurst(world, *car, "HealEffect", Color(0.35f, 1.0f, 0.45f), 24, 5.0f, 0.35f, false)
                                     ->GetComponent<ParticleSystem>();
    entity->AttackSpeedEffect = Aura(world, *car, "AttackSpeedEffect", Color(1.0f, 0.92f, 0.1f));
    entity->AttackRangeEffect = Aura(world, *car, "AttackRangeEffect", Color(1.0f, 0.2f, 1.0f));

    auto* paint = car->AddComponent<EnemyRandomizer>();
    paint->carMeshRenderer = entity->renderer;
    // The model was built with the first paint; the randomizer gets the full list, along with the
    // renderer to apply it to.
    paint->carColors = paints;
    paint->smokeColors = look.smokes;
    paint->leftWheelSmoke = model->transform().Find("LeftSmokePoint")->gameObject().GetComponent<ParticleSystem>();
    paint->rightWheelSmoke = model->transform().Find("RightSmokePoint")->gameObject().GetComponent<ParticleSystem>();

    Transform& mount = *model->transform().Find("GunPivot");
    // Every gun of the template is built on the same mount, and the controller holds them all.
    for (const PlayerGunLevel& g : look.guns)
      gun->guns.push_back(BuildGun(world, mount, g, "EnemyBullet", audio, kEnemyBulletColor));
    // The turret turns on its own: far away it stays a simpler mesh of its own.
    auto* levels = model->GetComponent<LodGroup>();
    // Has to follow the loop above: before it the gun list is empty and no turret would be
    // registered.
    for (const Gun& g : gun->guns) levels->separateParts.emplace_back(g.gunGameObject);
    gun->thisCollider = capsule;
    gun->enemyEntity = entity;
    AddEngineSound(*car, *vehicle, *entity, look.look, audio);
    return car;
  }};
}

Prefab EnemyDestroyedEffectPrefab(const GameAudioGroups& audio) {
  // Only the in-game sound group is kept, by shared pointer, so the effect doesn't depend on the
  // caller's GameAudioGroups.
  return Prefab{"EnemyDestroyedEffect", [sounds = audio.inGame](World& world) {
    GameObject* o = world.CreateObject("EnemyDestroyedEffect");
    auto* sparks = o->AddComponent<ParticleSystem>();
    sparks->main.loop = false;
    sparks->main.duration = 0.5f;
    sparks->main.startLifetime = {0.6f, 1.2f};
    sparks->main.startSpeed = {5.0f, 13.0f};
    sparks->main.startSize = {0.3f, 0.7f};
    sparks->main.startColor = Color(1.0f, 0.62f, 0.2f, 1.0f);
    sparks->main.gravityModifier = 1.2f;
    // Sparks already thrown keep their own path in the world and don't follow the object.
    sparks->main.simulationSpace = ParticleSimulationSpace::World;
    sparks->emission.rateOverTime = 0.0f;
    // With the steady rate at zero, this single burst of 36 at time 0 is all the effect emits.
    sparks->emission.bursts.push_back({0.0f, 36, 1, 0.01f});
    sparks->shape.shapeType = ParticleShapeType::Hemisphere;
    sparks->shape.radius = 1.0f;
    // Turns the forward axis up, so the hemisphere opens to the sky and not sideways.
    sparks->transform().SetRotation(math::Euler(-90, 0, 0));
    sparks->overLifetime.endColor = Color(0.3f, 0.25f, 0.2f, 0.0f);
    sparks->renderer.sprite = ParticleSprite::Square;
    // AddSound leaves playOnAwake off and nothing here calls play, so it is switched on for the
    // explosion to be heard.
    AddSound(world, *o, "Sound", "explosion", sounds)->playOnAwake = true;
    // The director never removes it: it ends itself once the burst has faded.
    Destroy(o, kEffectSeconds);
    return o;
  }};
}

}  // namespace vantor::game
