#include "game/scene/GameScene.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/app/Automation.h"
#include "engine/app/ScriptRunner.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/SettingsStore.h"
#include "game/car/CamShake.h"
#include "game/car/ControlScheme.h"
#include "game/controls/KeyBindings.h"
#include "game/car/GameCameraController.h"
#include "game/car/VantorCarGunController.h"
#include "game/car/VantorDieEffect.h"
#include "game/car/VantorEightDirectionCarController.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/car/VirtualFollowCamera.h"
#include "game/content/DataFile.h"
#include "game/director/MasterManager.h"
#include "game/director/MasterSoundManager.h"
#include "game/director/VolumeController.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/scene/CollectableBuilder.h"
#include "game/scene/CrownBuilder.h"
#include "game/presentation/FirstMenuCamera.h"
#include "game/presentation/MaskCanvas.h"
#include "game/ads/AdScriptCommands.h"
#include "game/ads/HouseAdService.h"
#include "game/scene/AdInterfaceBuilder.h"
#include "game/scene/ArenaBuilder.h"
#include "game/scene/CarModels.h"
#include "game/scene/EnemyCars.h"
#include "game/scene/EnemyContent.h"
#include "game/scene/GameAudio.h"
#include "game/scene/GarageBuilder.h"
#include "game/scene/FloatingNumberTemplates.h"
#include "game/scene/GarageShopBuilder.h"
#include "game/scene/InterfaceBuilder.h"
#include "game/scene/MenuNavigationBuilder.h"
#include "game/scene/PlayerCombat.h"
#include "game/scene/PlayerGuns.h"
#include "game/scene/TargetRange.h"
#include "game/scene/PresentationBuilder.h"
#include "game/scene/SceneContent.h"

namespace vantor::game {
namespace {

// Paint of a car body: the record's chosen paint, so the body looks right from its first frame.
std::shared_ptr<Material> PaintOf(const SceneContent& content, const VantorCar& car) {
  size_t index = static_cast<size_t>(car.CarMaterialIndex);
  return content.paintMaterials[index < content.paintMaterials.size() ? index : 0];
}

Prefab MatchBodyPrefab(const std::string& name, SceneContent* content, VantorCar* car, CarMeshes meshes) {
  return Prefab{name, [content, car, meshes, name](World& world) {
                  return BuildMatchCarBody(world, name, meshes, PaintOf(*content, *car), *car);
                }};
}

// The garage body wears the record's paint and smoke from its first frame.
Prefab DisplayBodyPrefab(const std::string& name, SceneContent* content, VantorCar* car, CarMeshes meshes) {
  return Prefab{name, [content, car, meshes, name](World& world) {
                  GameObject* body = BuildDisplayCarBody(world, name, meshes, PaintOf(*content, *car));
                  const auto& smokes = content->catalogue.smokeColors;
                  const size_t index = static_cast<size_t>(car->CarWheelSmokeIndex);
                  if (!smokes.empty())
                    for (auto* smoke : body->GetComponentsInChildren<ParticleSystem>(true))
                      smoke->main.startColor = smokes[index < smokes.size() ? index : 0];
                  return body;
                }};
}

// Debris cubes thrown up where the player's car is wrecked; a root object so it
// still shows while the car itself is switched off.
GameObject* BuildPlayerExplosion(World& world, const GameAudioGroups& audio, VantorDieEffect& wreck) {
  GameObject* o = world.CreateObject("PlayerExplosion");
  auto* debris = o->AddComponent<ParticleSystem>();
  debris->main.loop = false;
  debris->main.playOnAwake = false;
  debris->main.duration = 1.0f;
  debris->main.startLifetime = {1.0f, 1.8f};
  debris->main.startSpeed = {6.0f, 15.0f};
  debris->main.startSize = {0.25f, 0.6f};
  debris->main.startColor = Color(1.0f, 0.55f, 0.15f, 1.0f);
  debris->main.gravityModifier = 1.6f;
  debris->main.simulationSpace = ParticleSimulationSpace::World;
  debris->emission.rateOverTime = 0.0f;
  debris->emission.bursts.push_back({0.0f, 48, 1, 0.01f});
  debris->shape.shapeType = ParticleShapeType::Hemisphere;
  debris->shape.radius = 1.2f;
  debris->transform().SetRotation(math::Euler(-90, 0, 0));  // the half sphere opens upward
  debris->overLifetime.endSize = 0.6f;
  debris->overLifetime.endColor = Color(0.25f, 0.22f, 0.2f, 0.0f);
  debris->renderer.sprite = ParticleSprite::Square;
  wreck.cubeExplosionParticleSystem = debris;
  wreck.ExplosionSound = AddSound(world, *o, "ExplosionSound", "explosion", audio.inGame);
  return o;
}

// Built once and kept in the data folder beside the save; a run on an in-memory
// store (benchmarks, a folder that cannot be used) builds it every time.
std::unique_ptr<NavMesh> ArenaNavMesh(const NavMeshSource& navigation) {
  const SettingsStore* store = SettingsStore::CurrentOrNull();
  if (!store || store->inMemory()) return NavMesh::Build(navigation);
  const std::filesystem::path folder = std::filesystem::path(store->path()).parent_path();
  return LoadOrBuildNavMesh(navigation, (folder / "navmesh.cache").string());
}

}  // namespace

// The player's car: a light dynamic body that never tips (pitch and roll frozen)
// on a lying capsule, so it slides along walls and other cars instead of snagging.
// The mass is chosen with the boost push in mind: full boost adds about a third
// of the catalogue's speeds.
GameObject* BuildPlayerCar(World& world, const ArenaLayout& arena, const GameAudioGroups& audio) {
  // Before both drives, so it hands over first; on its own object so the stored
  // choice is read at start-up, while the car itself is still switched off.
  world.CreateObject("ControlScheme")->AddComponent<ControlScheme>();
  world.CreateObject("KeyBindings")->AddComponent<KeyBindings>();
  GameObject* car = world.CreateObject("PlayerCar");
  car->tag = "Player";
  car->layer = std::max(0, Layers::NameToLayer("Player"));
  car->transform().SetPosition(arena.playerSpawn);
  auto* body = car->AddComponent<Rigidbody>();
  body->SetMass(150.0f);
  body->SetDrag(0.3f);
  body->SetAngularDrag(4.0f);
  body->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  body->SetKinematic(true);
  auto* capsule = car->AddComponent<CapsuleCollider>();
  capsule->SetDirection(CapsuleCollider::Axis::Z);
  capsule->SetRadius(1.0f);
  capsule->SetHeight(4.2f);
  capsule->SetCenter({0, 1.0f, 0});
  auto* drive = car->AddComponent<VantorEightDirectionCarController>();
  drive->carRigidbody = body;
  drive->boostThreshold = 0.0f;  // above 1 a held button would hover there and never exhaust
  drive->boostSound = AddSound(world, *car, "BoostSound", "boost", audio.inGame, true);
  auto* entity = car->AddComponent<VantorPlayerEntity>();
  auto* gun = car->AddComponent<VantorCarGunController>();
  auto* wreck = car->AddComponent<VantorDieEffect>();
  wreck->carCollider = capsule;
  entity->carController = drive;
  entity->cargunController = gun;
  world.CreateObject("BodyParent", &car->transform());
  BuildPlayerExplosion(world, audio, *wreck);
  return car;
}

void NameGameLayers() {
  Layers::SetName(8, "Player");
  Layers::SetName(9, "Enemy");
  Layers::SetName(10, "Bullet");
  Layers::SetName(11, "Collectable");
  Layers::SetName(12, "Ground");
  Layers::SetName(13, "Obstacle");
  Layers::SetName(kCarPartsLayer, "CarParts");
}

void BuildGameScene(World& world, int enemyCount) {
  NameGameLayers();
  // Every enemy looks for the nearest car and for the player ahead of it every frame.
  PhysicsWorld::Of(world).SetIndexedLayers((1u << Layers::NameToLayer("Player")) | (1u << Layers::NameToLayer("Enemy")));
  const std::string assets = AssetsDir();
  BuildScope scope(world);

  GameObject* contentObject = world.CreateObject("Content");
  auto* content = contentObject->AddComponent<SceneContent>();
  content->catalogue = LoadCarCatalogue(assets + "/catalogue.json");
  content->arena = LoadArenaLayout(assets + "/arena.json");
  const EnemyContent enemies = LoadEnemyContent(assets + "/enemies.json", content->arena.patrolRoutes.size());
  if (enemyCount >= 0) {
    content->arena.wantedEnemyCount = std::min(enemyCount, kMaxEnemies);
    if (!content->arena.EnsureSpawnPoints(static_cast<size_t>(content->arena.wantedEnemyCount)))
      throw DataError(fmt::format("{}/arena.json: spawnPoints: no open ground left for {} enemy cars", assets,
                                  content->arena.wantedEnemyCount));
  }
  for (size_t i = 0; i < content->catalogue.paintColors.size(); ++i)
    content->paintMaterials.push_back(
        Material::Create(ShaderKind::Lit, content->catalogue.paintColors[i], content->catalogue.paintNames[i]));

  // Light and air.
  RenderSettings::ambientLight = {0.48f, 0.5f, 0.58f, 1.0f};
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0.62f, 0.72f, 0.84f, 1.0f};
  GameObject* sun = world.CreateObject("Sun");
  sun->transform().SetRotation(math::Euler(52, -35, 0));
  sun->AddComponent<Light>()->intensity = 1.1f;

  NavMeshSource navigation;
  BuildArena(world, content->arena, navigation);
  NavWorld::Of(world).SetNavMesh(ArenaNavMesh(navigation));

  // Managers.
  GameObject* managers = world.CreateObject("Managers");
  auto* director = managers->AddComponent<MasterManager>();
  auto* profile = managers->AddComponent<MasterPlayerManager>();
  auto* sound = managers->AddComponent<MasterSoundManager>();
  auto* mood = managers->AddComponent<VolumeController>();
  mood->profile = managers->AddComponent<PostProcessVolume>()->profile;
  GameAudioGroups audio = BuildGameAudio(world, *managers, *sound, *director);
  BuildDamageNumbers(*managers);

  // Cars of the catalogue: one match body and one garage display body each.
  std::vector<CarMeshes> carMeshes;
  for (auto& entry : content->catalogue.cars) {
    VantorCar* car = &entry.record;
    CarMeshes meshes = BuildCarMeshes(entry.look);
    carMeshes.push_back(meshes);
    director->carBodiesPrefab.push_back(MatchBodyPrefab(car->carName + "Body", content, car, meshes));
    car->shopCar = DisplayBodyPrefab(car->carName + "Display", content, car, meshes);
    profile->vantorCars.push_back(car);
  }
  director->carMaterials = content->paintMaterials;
  director->smokeColors = content->catalogue.smokeColors;
  director->spawnPoints = content->arena.spawnPoints;
  BuildCollectables(world, *director, content->arena);
  director->wantedEnemyCount = content->arena.wantedEnemyCount;
  for (auto [tier, prefabs] : {std::pair{&enemies.easy, &director->easyEnemyPrefabs},
                               std::pair{&enemies.medium, &director->mediumEnemyPrefabs},
                               std::pair{&enemies.hard, &director->hardEnemyPrefabs}})
    for (const EnemyTemplate& t : *tier) prefabs->push_back(EnemyCarPrefab(t, content->arena.patrolRoutes, audio));
  director->enemyDestroyedEffect = EnemyDestroyedEffectPrefab(audio);
  if (enemies.nicks) director->enemyNicksNew = *enemies.nicks;
  director->playerSpawnPosition = content->arena.playerSpawn;

  GameObject* playerCar = BuildPlayerCar(world, content->arena, audio);
  playerCar->SetActive(false);
  director->playerGameObject = playerCar;
  director->createdCarBodyObjectParent = playerCar->transform().Find("BodyParent");
  BuildCrownOrnament(world, *playerCar);

  // Cameras: the virtual camera follows the car from above and behind, looking
  // along +Z, and places the match camera; the garage camera faces the stand.
  GameObject* gameCamera = world.CreateObject("GameCamera");
  gameCamera->tag = "MainCamera";
  auto* camera = gameCamera->AddComponent<Camera>();
  camera->fieldOfView = 70.0f;
  camera->backgroundColor = RenderSettings::fogColor;
  gameCamera->AddComponent<AudioListener>();
  // The virtual camera does the following; this one stays ready for a scene that wants it.
  gameCamera->AddComponent<GameCameraController>()->target = &playerCar->transform();
  gameCamera->transform().SetPosition(content->arena.playerSpawn + Vec3(0, 20, -25));
  gameCamera->transform().LookAt(content->arena.playerSpawn);
  gameCamera->SetActive(false);
  GameObject* virtualCamera = world.CreateObject("GameVirtualCamera");
  auto* follow = virtualCamera->AddComponent<VirtualFollowCamera>();
  follow->follow = &playerCar->transform();
  follow->liveCamera = camera;
  virtualCamera->AddComponent<CamShake>();
  virtualCamera->SetActive(false);
  director->gameCameraNormal = camera;
  director->gameCameraVirtual = virtualCamera;

  GarageParts garage = BuildGarage(world, content->arena.garageStand);
  director->menuCamera = garage.camera;
  director->carCustomizeMap = garage.map;
  profile->spawnedCarParent = garage.displayParent;

  BuildInterface(world, *director, *profile, *sound, *playerCar->GetComponent<VantorEightDirectionCarController>());
  BuildPlayerCombat(world, *playerCar, LoadPlayerGuns(assets + "/catalogue.json"), audio,
                    world.Find("Canvas/GameplayPanel")->transform());
  world.CreateObject("TargetRange")->AddComponent<TargetRange>();
  BuildGarageShop(world, *managers, *director, *profile, *content, audio.effects);
  auto* mask = MaskCanvas::Instance ? MaskCanvas::Instance : world.FindObjectOfType<MaskCanvas>(true);
  mask->open = AddSound(world, mask->gameObject(), "OpenSound", "click", audio.effects);
  mask->close = AddSound(world, mask->gameObject(), "CloseSound", "click", audio.effects);

  // The house ads advertise the catalogue's cars, each in its chosen paint.
  std::vector<HouseOffer> offers;
  for (auto& entry : content->catalogue.cars) {
    const auto& colors = content->catalogue.paintColors;
    const size_t paint = static_cast<size_t>(entry.record.CarMaterialIndex);
    offers.push_back({&entry.record, colors.empty() ? Color(1, 1, 1, 1) : colors[paint < colors.size() ? paint : 0]});
  }
  BuildAds(world, std::move(offers), carMeshes);
  BuildMenuNavigation(world, world.Find("Canvas")->transform());
  AddButtonSounds(world, *managers, audio.effects);
  BuildIntroShow(world, *garage.camera->GetComponent<FirstMenuCamera>(), *garage.camera, content->arena.garageStand,
                 carMeshes, *content, audio);
  BuildMinimap(world, *director, *playerCar);
  BuildScreenFit(world, *director, *managers);
  BuildPlayerDriveExtras(world, *playerCar, audio, *director);
}

void RegisterGameScriptCommands(ScriptRunner& runner) {
  Automation::AddScriptCommands(runner);
  RegisterAdScriptCommands(runner);
}

}  // namespace vantor::game
