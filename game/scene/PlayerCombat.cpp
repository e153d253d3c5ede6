/*
 * Fits a player's car with its combat parts: guns, shield bubble, aim ring, status bars, sounds
 * and effects. BuildPlayerCombat drives the work, filling in the entity and gun controller already
 * on the car with pointers to what it builds. BuildGun turns one level's data into a model, a
 * muzzle and a bullet prefab, while AddBurst, Aura and BulletPrefab are building blocks open to
 * other callers. Meshes are kept in static storage and shared between cars, whereas objects and
 * components are made anew for each car.
 */
#include "game/scene/PlayerCombat.h"

#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/car/AimRing.h"
#include "game/car/BulletController.h"
#include "game/car/DissolveHeightSetter.h"
#include "game/car/Shield.h"
#include "game/car/ShieldLookAtCamera.h"
#include "game/car/ShieldMagnifyingObject.h"
#include "game/car/VantorCarGunController.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/scene/CarModels.h"
#include "game/scene/EntityBars.h"
#include "game/scene/GameAudio.h"
#include "game/scene/PlayerGuns.h"
#include "game/scene/UiFactory.h"

namespace vantor::game {
namespace {

const Color kGunDark{0.2f, 0.22f, 0.26f};
const Color kGunSteel{0.6f, 0.63f, 0.68f};

// The result is used as a shift count in the layer masks, so a negative answer from the lookup
// becomes layer 0 instead.
int LayerOf(const char* name) { return std::max(0, Layers::NameToLayer(name)); }

GameObject* MeshObject(World& world, const std::string& name, Transform* parent, const std::shared_ptr<Mesh>& mesh,
                       const std::shared_ptr<Material>& material) {
  GameObject* o = world.CreateObject(name, parent);
  o->AddComponent<MeshFilter>(mesh);
  o->AddComponent<MeshRenderer>(material);
  return o;
}

// One material serves every gun's base and turret, so a change to it shows on all of them. Its
// white leaves the colours to the mesh.
std::shared_ptr<Material> VertexColoured() {
  static std::shared_ptr<Material> m = Material::Create(ShaderKind::Lit, Color(1, 1, 1), "GunMetal");
  return m;
}

// Three silhouettes that read apart from the camera: twin barrels on a low
// housing, a six-barrel drum, a long heavy cannon. All point along +Z.
struct GunShape {
  // Kept as two meshes because only the turret turns; the base stays still on the mount.
  std::shared_ptr<Mesh> base, turret;
  float muzzle = 1.0f;  // distance of the muzzle along +Z
  // Height of the muzzle above the gun's origin.
  float height = 0.45f;
  Color flash;
};

// A model name other than "twin" or "gatling" gets the heavy cannon, so a misspelt name yields a
// cannon and no error.
GunShape ShapeOf(const std::string& model) {
  MeshBuilder base, turret;
  base.Cylinder({0, 0.1f, 0}, 0.5f, 0.2f, 16, kGunDark);
  GunShape s;
  if (model == "twin") {
    turret.RoundedBox({0, 0.38f, -0.05f}, {0.85f, 0.34f, 0.9f}, 0.08f, Color(0.95f, 0.75f, 0.15f));
    // The turn of 90 degrees about X lays each barrel along Z. Centred at 0.6 and 0.9 long, it
    // ends at 0.6 + 0.45 = 1.05, which is the muzzle distance below; change them together.
    for (float x : {-0.2f, 0.2f}) turret.Cylinder({x, 0.42f, 0.6f}, 0.075f, 0.9f, 10, kGunSteel, {90, 0, 0});
    s.muzzle = 1.05f;
    s.flash = Color(1.0f, 0.85f, 0.3f);
  } else if (model == "gatling") {
    turret.RoundedBox({0, 0.42f, -0.2f}, {0.95f, 0.5f, 0.8f}, 0.1f, Color(0.85f, 0.2f, 0.18f));
    turret.Cylinder({0, 0.45f, 0.3f}, 0.3f, 0.35f, 14, kGunDark, {90, 0, 0});
    for (int k = 0; k < 6; ++k) {
      // Six barrels 60 degrees apart on a circle of radius 0.17. For k = 1 the offset is 0.085
      // across and about 0.147 up, so that barrel sits at a height near 0.597.
      const float a = glm::radians(60.0f * static_cast<float>(k));
      turret.Cylinder({std::cos(a) * 0.17f, 0.45f + std::sin(a) * 0.17f, 0.95f}, 0.055f, 1.1f, 8, kGunSteel, {90, 0, 0});
    }
    turret.Cylinder({0, 0.45f, 1.35f}, 0.26f, 0.1f, 14, kGunDark, {90, 0, 0});
    // The barrels' front end: centre 0.95 plus half of the 1.1 length.
    s.muzzle = 1.5f;
    s.flash = Color(1.0f, 0.55f, 0.2f);
  } else {
    turret.RoundedBox({0, 0.45f, -0.15f}, {1.1f, 0.55f, 1.2f}, 0.1f, Color(0.12f, 0.45f, 0.5f));
    turret.Box({0, 0.76f, -0.15f}, {0.5f, 0.12f, 0.6f}, Color(0.2f, 0.95f, 1.0f));  // glowing sight
    turret.Cylinder({0, 0.5f, 1.05f}, 0.16f, 1.7f, 14, kGunSteel, {90, 0, 0});
    turret.Box({0, 0.5f, 1.95f}, {0.46f, 0.3f, 0.3f}, kGunDark);  // muzzle brake
    // Just ahead of the muzzle brake, whose front face lies at 1.95 + 0.15 = 2.1, so flash and
    // bullets start outside the mesh.
    s.muzzle = 2.15f;
    s.height = 0.5f;
    s.flash = Color(0.4f, 0.95f, 1.0f);
  }
  s.base = base.Build(model + " gun base");
  s.turret = turret.Build(model + " gun turret");
  return s;
}

// Built on first use and shared by all bullets. The ball is white so that each prefab's material
// sets the colour.
std::shared_ptr<Mesh> BulletMesh() {
  static std::shared_ptr<Mesh> mesh = [] {
    MeshBuilder b;
    b.Ball({0, 0, 0}, 0.2f, 6, 8, Color(1, 1, 1));
    return b.Build("bullet");
  }();
  return mesh;
}

}  // namespace

// Returns a Gun that points at objects now living under the mount. The level's scale is only
// stored in the Gun, not applied to the model here.
Gun BuildGun(World& world, Transform& mount, const PlayerGunLevel& level, const std::string& bulletTag,
             const GameAudioGroups& audio, const Color& bulletColor) {
  // One set of meshes per model for every car carrying it, so a crowd's guns batch.
  static std::map<std::string, GunShape> shapes;
  // The model name alone is the key: two levels with the same model share meshes and may still
  // differ in damage, speed or scale. Map entries stay in place as others are added, so the
  // reference taken below stays valid.
  auto found = shapes.find(level.model);
  if (found == shapes.end()) found = shapes.emplace(level.model, ShapeOf(level.model)).first;
  const GunShape& shape = found->second;
  Gun gun;
  gun.name = level.name;
  GameObject* model = world.CreateObject("Gun_" + level.model, &mount);
  MeshObject(world, "Base", &model->transform(), shape.base, VertexColoured());
  GameObject* turret = MeshObject(world, "Turret", &model->transform(), shape.turret, VertexColoured());
  // A child of the turret, so the shoot point and the flash follow the turret's aim. For a twin
  // gun it sits at height 0.45, 1.05 forward.
  GameObject* muzzle = world.CreateObject("Muzzle", &turret->transform());
  muzzle->transform().SetLocalPosition({0, shape.height, shape.muzzle});
  gun.gunGameObject = model;
  gun.gunPivotObject = turret;
  gun.gunShootPoint = muzzle;
  gun.gunBullet = BulletPrefab(bulletTag, level.damage, level.bulletSpeed, level.bulletLifetime,
                               level.homingDraw, bulletColor);
  // A shotSound of 2 gives the clip name "shot_2".
  const std::string shot = "shot_" + std::to_string(level.shotSound);
  gun.gunsound = AddSound(world, *model, "ShotSound", shot.c_str(), audio.inGame);
  gun.gunsound->volume = 0.45f;
  gun.requiredKillCount = level.requiredKillCount;
  // Does not play on awake, so showing the gun causes no flash; it has to be started for each
  // shot.
  gun.muzzleEffect = AddBurst(world, *muzzle, "MuzzleFlash", shape.flash, 8, 6.0f, 0.35f, false)
                         ->GetComponent<ParticleSystem>();
  gun.shootInterval = level.shootInterval;
  gun.Scale = Vec3(level.scale);
  // Must come after the children are added, since a part created later would miss the layer.
  model->SetLayerRecursively(kCarPartsLayer);
  model->SetActive(false);  // the gun's reset shows the first level
  return gun;
}

// The sphere mesh is shared, but each bubble gets its own material, because the dissolve value is
// set on the material and would otherwise change on every car at once.
Shield* BuildShieldBubble(World& world, GameObject& car) {
  static std::shared_ptr<Mesh> sphere = [] {
    MeshBuilder b;
    b.Ball({0, 0, 0}, 1.0f, 16, 24, Color(1, 1, 1));
    return b.Build("shield bubble");
  }();
  auto material = std::make_shared<Material>(ShaderKind::Bubble, "ShieldBubble");
  material->blend = BlendMode::Alpha;
  material->SetFloat("_Disolve", 1.0f);
  GameObject* bubble = MeshObject(world, "Shield", &car.transform(), sphere, material);
  bubble->transform().SetLocalPosition({0, 0.9f, 0});
  // Scales the unit sphere to a radius of 3. Raised by 0.9, it reaches from 2.1 below the car's
  // origin to 3.9 above it.
  bubble->transform().SetLocalScale(Vec3(3.0f));
  auto* collider = bubble->AddComponent<SphereCollider>();
  collider->SetRadius(1.0f);
  // Starts disabled, so a car without a raised shield has no bubble to hit.
  collider->SetEnabled(false);
  auto* shield = bubble->AddComponent<Shield>();
  shield->_renderer = bubble->GetComponent<MeshRenderer>();
  shield->_collider = collider;
  // Jumps to full at 0.15 and eases back to zero at 1, so a hit kicks in fast and fades slowly.
  shield->_DisplacementCurve = AnimationCurve{{0.0f, 0.0f}, {0.15f, 1.0f}, {1.0f, 0.0f}};
  shield->_DisplacementMagnitude = 0.3f;
  shield->_LerpSpeed = 2.0f;
  shield->_DisolveSpeed = 4.0f;
  shield->hitEffectLifetime = 0.6f;
  // Each hit effect is a new object whose burst plays on awake, so instantiating the prefab is
  // enough to set it off.
  shield->_HitEffect = Prefab{"ShieldHit", [](World& w) {
                                GameObject* o = w.CreateObject("ShieldHit");
                                AddBurst(w, *o, "Sparks", Color(0.5f, 1.0f, 1.0f), 14, 5.0f, 0.3f, true);
                                return o;
                              }};
  bubble->AddComponent<DissolveHeightSetter>();
  bubble->AddComponent<ShieldLookAtCamera>();
  bubble->AddComponent<ShieldMagnifyingObject>();
  return shield;
}

namespace {

void BuildAimRing(World& world, GameObject& car, VantorPlayerEntity& entity) {
  GameObject* ring = world.CreateObject("AimRing", &car.transform());
  auto material = Material::Create(ShaderKind::Unlit, Color(0.55f, 0.95f, 1.0f, 0.55f), "AimRing");
  material->blend = BlendMode::Alpha;
  ring->AddComponent<MeshFilter>();
  auto* renderer = ring->AddComponent<MeshRenderer>(material);
  // A flat marker on the ground should not darken the scene.
  renderer->castShadows = false;
  auto* aim = ring->AddComponent<AimRing>();
  aim->target = &car.transform();
  entity.aimring = aim;
}

void BuildBars(World& world, GameObject& car, VantorPlayerEntity& entity) {
  // The bars' canvas is built apart from the car. The entity gets both the canvas and a point 3.8
  // above the car that travels with it, so the bars can be placed there without turning with the
  // car.
  EntityBars bars = BuildEntityBars(world, "PlayerCarEntityCanvas", false);
  entity.playerCarEntityCanvas = bars.canvas->rectTransform();
  entity.healthBar = bars.health;
  entity.armorBar = bars.armor;
  entity.skillBar = bars.skill;
  GameObject* point = world.CreateObject("CanvasPoint", &car.transform());
  point->transform().SetLocalPosition({0, 3.8f, 0});
  entity.wantedCanvasPosition = &point->transform();
  bars.canvas->gameObject().SetActive(false);
}

}  // namespace

// An effect for a lasting pick-up, returned inactive so that switching the object on and off is
// the whole control. At 40 particles a second, each living 0.6 to 0.9 seconds, about 24 to 36 are
// in the air at once.
GameObject* Aura(World& world, GameObject& car, const char* name, const Color& color) {
  GameObject* o = world.CreateObject(name, &car.transform());
  // Swings +Z to point straight up, so the narrow cone rises around the car.
  o->transform().SetLocalRotation(math::Euler(-90, 0, 0));
  auto* p = o->AddComponent<ParticleSystem>();
  p->main.startLifetime = {0.6f, 0.9f};
  p->main.startSpeed = {1.5f, 3.0f};
  p->main.startSize = {0.15f, 0.3f};
  p->main.startColor = color;
  p->emission.rateOverTime = 40.0f;
  p->shape.shapeType = ParticleShapeType::Cone;
  p->shape.angle = 5.0f;
  p->shape.radius = 2.2f;
  p->overLifetime.endColor = Color(color.r, color.g, color.b, 0.0f);
  p->renderer.sprite = ParticleSprite::Square;
  o->SetActive(false);
  return o;
}

// One bit for each layer that counts as a wall: if Ground were 8 and Obstacle 9, the mask would be
// 256 + 512 = 768.
uint32_t BulletWallMask() { return (1u << LayerOf("Ground")) | (1u << LayerOf("Obstacle")); }

// Speed and size are upper limits, and each particle starts between half and full: a speed of 6
// gives 3 to 6. A caller that passes false for playOnAwake must start the burst itself.
GameObject* AddBurst(World& world, GameObject& parent, const char* name, const Color& color, int count, float speed,
                     float size, bool playOnAwake) {
  GameObject* o = world.CreateObject(name, &parent.transform());
  auto* p = o->AddComponent<ParticleSystem>();
  p->main.loop = false;
  p->main.playOnAwake = playOnAwake;
  p->main.duration = 0.3f;
  p->main.startLifetime = {0.12f, 0.3f};
  p->main.startSpeed = {speed * 0.5f, speed};
  p->main.startSize = {size * 0.5f, size};
  p->main.startColor = color;
  // Particles already thrown stay where they are in the world when the car or gun carrying the
  // emitter moves on.
  p->main.simulationSpace = ParticleSimulationSpace::World;
  // No steady stream: all particles come from the single burst at time zero.
  p->emission.rateOverTime = 0.0f;
  p->emission.bursts.push_back({0.0f, count, 1, 0.01f});
  p->shape.angle = 30.0f;
  p->shape.radius = 0.05f;
  p->overLifetime.endColor = Color(color.r, color.g, color.b, 0.0f);
  p->renderer.sprite = ParticleSprite::Square;
  return o;
}

// The factory runs long after this call returns, so it captures the parameters by value; capturing
// by reference would leave it reading dead strings and colours. The tag names the prefab and marks
// each bullet, which is how one side's shots can be told from the other's.
Prefab BulletPrefab(const std::string& tag, float damage, float speed, float lifetime, int homingDraw,
                    const Color& color) {
  return Prefab{tag, [=](World& world) {
                  GameObject* o = world.CreateObject(tag);
                  o->tag = tag;
                  o->layer = LayerOf("Bullet");
                  auto* body = o->AddComponent<Rigidbody>();
                  body->SetMass(0.05f);
                  body->SetUseGravity(false);
                  body->SetDrag(0.0f);
                  auto* collider = o->AddComponent<SphereCollider>();
                  collider->SetRadius(0.22f);
                  auto material = Material::Create(ShaderKind::Unlit, color, tag);
                  MeshObject(world, "Glow", &o->transform(), BulletMesh(), material);
                  auto* trail = o->AddComponent<TrailRenderer>();
                  // The streak's length is speed times 0.06: a bullet at 50 units a second trails
                  // about 3 units.
                  trail->time = 0.06f;
                  trail->startWidth = 0.3f;
                  trail->endWidth = 0.0f;
                  trail->startColor = color;
                  trail->endColor = Color(color.r, color.g, color.b, 0.0f);
                  trail->blend = BlendMode::Additive;
                  trail->minVertexDistance = 2.0f;  // a straight streak needs few points
                  auto* bullet = o->AddComponent<BulletController>();
                  bullet->thisCollider = collider;
                  bullet->bulletRigidbody = body;
                  bullet->Damage = damage;
                  bullet->bulletSpeed = speed;
                  bullet->lifeTime = lifetime;
                  bullet->rEnable = homingDraw;
                  bullet->wall = BulletWallMask();
                  return o;
                }};
}

// The car must already carry its VantorPlayerEntity and VantorCarGunController, which are used
// unchecked. Run this once for each car, as guns are appended to the controller's list and a
// second run would double them.
void BuildPlayerCombat(World& world, GameObject& car, const std::vector<PlayerGunLevel>& guns,
                       const GameAudioGroups& audio, Transform& gameplayPanel) {
  // These rules are set for whole layers, so they hold for every bullet in the game: shots pass
  // through each other and through pick-ups.
  Physics::IgnoreLayerCollision("Bullet", "Bullet");
  Physics::IgnoreLayerCollision("Bullet", "Collectable");
  auto* entity = car.GetComponent<VantorPlayerEntity>();
  auto* gun = car.GetComponent<VantorCarGunController>();
  GameObject* mount = world.CreateObject("WeaponPivot", &car.transform());
  entity->weaponPivotPosition = mount;
  gun->playerEntity = entity;
  gun->mask = 1u << LayerOf("Enemy");
  gun->thisCollider = car.GetComponent<CapsuleCollider>();
  // The list keeps the order of the levels passed in, and BuildGun leaves each model inactive.
  for (const PlayerGunLevel& level : guns)
    gun->guns.push_back(BuildGun(world, mount->transform(), level, "PlayerBullet", audio, Color(1.0f, 0.9f, 0.35f)));
  gun->weaponLevelUpSound = AddSound(world, car, "LevelUpSound", "level_up", audio.inGame);
  gun->gunLevelText = ui::AddText(world, gameplayPanel, "GunLevel", ui::kTopLeft, {44, -178}, {500, 50},
                                  "Gun Level : 1", 34, ui::palette::kAccent, TextAnchor::MiddleLeft);

  entity->shieldGameObject = BuildShieldBubble(world, car);
  BuildAimRing(world, car, *entity);
  BuildBars(world, car, *entity);
  entity->takeDamageSound = AddSound(world, car, "HitSound", "hit_0", audio.inGame);
  // Made without a parent, so the sparks do not ride on the car and have to be moved to the point
  // of impact before they play.
  GameObject* sparks = world.CreateObject("PlayerHitSparks");
  entity->takeDamageEffect =
      AddBurst(world, *sparks, "Sparks", Color(1.0f, 0.6f, 0.2f), 16, 7.0f, 0.3f, false)->GetComponent<ParticleSystem>();
  entity->healthPickUpSound = AddSound(world, car, "HealthPickUpSound", "pickup_health", audio.inGame);
  entity->shieldPickUpSound = AddSound(world, car, "ShieldPickUpSound", "pickup_shield", audio.inGame);
  entity->attackSpeedPickUpSound = AddSound(world, car, "AttackSpeedPickUpSound", "pickup_attack_speed", audio.inGame);
  entity->attackRangePickUpSound = AddSound(world, car, "AttackRangePickUpSound", "pickup_attack_range", audio.inGame);
  entity->attackDamagePickUpSound =
      AddSound(world, car, "AttackDamagePickUpSound", "pickup_attack_damage", audio.inGame);
  GameObject* heal = AddBurst(world, car, "HealEffect", Color(0.35f, 1.0f, 0.45f), 30, 5.0f, 0.35f, false);
  // Turns the burst upward, and the next line stretches AddBurst's brief lifetime of 0.12 to 0.3
  // seconds so that the healing glow has time to rise.
  heal->transform().SetLocalRotation(math::Euler(-90, 0, 0));
  heal->GetComponent<ParticleSystem>()->main.startLifetime = {0.5f, 0.9f};
  entity->healthPickUpEffect = heal->GetComponent<ParticleSystem>();
  entity->attackSpeedEffect = Aura(world, car, "AttackSpeedEffect", Color(1.0f, 0.92f, 0.1f));
  entity->attackRangeEffect = Aura(world, car, "AttackRangeEffect", Color(1.0f, 0.2f, 1.0f));
}

}  // namespace vantor::game
