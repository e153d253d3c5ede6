/*
 * Makes cars out of simple solids and puts them together as scene objects. BuildCarMeshes picks a
 * body shape by style and works out the wheel and gun positions; BuildCarObject turns that result
 * into a hierarchy of named children. The match, enemy and display builders each start from that
 * hierarchy and add their own components, finding the parts by name. The child names are therefore
 * a contract: renaming one in BuildCarObject means changing the lookups too. Cars face +z, with y
 * = 0 at the bottom of the tyres.
 */
#include "game/scene/CarModels.h"

#include "engine/core/World.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/car/AutoInGameObjectAssing.h"
#include "game/car/AutoMeshRendererAssing.h"

namespace vantor::game {
namespace {

const Color kPaint{1.0f, 1.0f, 1.0f};  // tinted by the paint material
const Color kTyre{0.11f, 0.12f, 0.14f};
const Color kRim{0.78f, 0.80f, 0.84f};
const Color kGlass{0.13f, 0.22f, 0.33f};
const Color kTrim{0.16f, 0.17f, 0.19f};
const Color kHeadLight{1.0f, 0.95f, 0.77f};
const Color kTailLight{0.95f, 0.15f, 0.15f};
const Color kChrome{0.85f, 0.87f, 0.9f};

// The body functions take their heights from ride plus fixed offsets and never read H, which
// affects only the gun mount. A taller look therefore raises the gun and not the body.
struct Frame {
  float L, W, H, r;  // length, width, body height, wheel radius
  float ride;        // height of the chassis floor
};

// Here y is a height above the car's origin, and inset runs from the side to the lamp's centre: W
// = 2 with inset 0.35 puts the lamps at x = ±0.65. They stand 0.04 out of the body ends. Painting
// is left switched off for whatever the caller draws next.
void Lights(MeshBuilder& b, const Frame& f, float y, float inset) {
  b.SetPainted(false);
  for (float s : {-1.0f, 1.0f}) {
    b.Box({s * (f.W / 2 - inset), y, f.L / 2 + 0.01f}, {0.42f, 0.16f, 0.06f}, kHeadLight);
    b.Box({s * (f.W / 2 - inset), y, -f.L / 2 - 0.01f}, {0.42f, 0.14f, 0.06f}, kTailLight);
  }
}

void Coupe(MeshBuilder& b, const Frame& f) {
  // The painted switch stays as set until the next call, so the order of parts matters: everything
  // up to the next SetPainted belongs to the tinted bodywork.
  b.SetPainted(true);
  b.RoundedBox({0, f.ride + 0.32f, 0}, {f.W, 0.55f, f.L}, 0.14f, kPaint);
  b.RoundedBox({0, f.ride + 0.8f, -0.25f}, {f.W * 0.82f, 0.5f, f.L * 0.45f}, 0.16f, kPaint);
  b.SetPainted(false);
  // Slightly wider than the cabin but shorter and lower, so the glass breaks through only at the
  // sides. With W = 2 it is 1.68 wide against 1.64 and shows 0.02 on each side.
  b.RoundedBox({0, f.ride + 0.82f, -0.25f}, {f.W * 0.84f, 0.36f, f.L * 0.38f}, 0.1f, kGlass);
  b.Box({0, f.ride + 0.12f, f.L / 2 + 0.05f}, {f.W * 0.9f, 0.18f, 0.12f}, kTrim);
  b.Box({0, f.ride + 0.12f, -f.L / 2 - 0.05f}, {f.W * 0.9f, 0.18f, 0.12f}, kTrim);
  Lights(b, f, f.ride + 0.42f, 0.35f);
}

void Muscle(MeshBuilder& b, const Frame& f) {
  b.SetPainted(true);
  b.RoundedBox({0, f.ride + 0.34f, 0}, {f.W, 0.6f, f.L}, 0.1f, kPaint);
  b.RoundedBox({0, f.ride + 0.85f, -0.55f}, {f.W * 0.78f, 0.45f, f.L * 0.36f}, 0.12f, kPaint);
  // Its underside sits 0.04 below the top of the body, so no gap shows beneath it.
  b.Box({0, f.ride + 0.68f, f.L * 0.22f}, {0.7f, 0.16f, 1.0f}, kPaint);  // hood scoop
  b.Box({0, f.ride + 0.98f, -f.L / 2 + 0.2f}, {f.W * 0.9f, 0.08f, 0.36f}, kPaint);  // spoiler
  b.SetPainted(false);
  for (float s : {-1.0f, 1.0f}) b.Box({s * f.W * 0.35f, f.ride + 0.8f, -f.L / 2 + 0.25f}, {0.08f, 0.3f, 0.12f}, kTrim);
  b.RoundedBox({0, f.ride + 0.87f, -0.55f}, {f.W * 0.8f, 0.32f, f.L * 0.3f}, 0.08f, kGlass);
  b.Box({0, f.ride + 0.16f, f.L / 2 + 0.05f}, {f.W, 0.22f, 0.14f}, kChrome);
  // A cylinder stands upright by default; the 90 degree turn about x lays it along the car, with
  // most of its length behind the tail.
  for (float s : {-1.0f, 1.0f}) b.Cylinder({s * 0.4f, f.ride + 0.15f, -f.L / 2 - 0.1f}, 0.08f, 0.35f, 8, kChrome, {90, 0, 0});
  Lights(b, f, f.ride + 0.46f, 0.32f);
}

void Racer(MeshBuilder& b, const Frame& f) {
  b.SetPainted(true);
  b.RoundedBox({0, f.ride + 0.25f, -0.2f}, {f.W, 0.42f, f.L * 0.8f}, 0.1f, kPaint);
  // The nose begins inside the main body and ends just past L / 2. For L = 4 the body stops at z =
  // 1.4 while the nose runs from 1.16 to 2.04, which gives the headlights a surface to sit on.
  b.Wedge({0, f.ride + 0.22f, f.L * 0.4f}, {f.W * 0.9f, 0.36f, f.L * 0.22f}, kPaint);
  b.Box({0, f.ride + 0.95f, -f.L / 2 + 0.25f}, {f.W * 1.02f, 0.07f, 0.5f}, kPaint);  // rear wing
  b.SetPainted(false);
  // The struts run from ride + 0.43 to ride + 0.93, starting inside the body (top at 0.46) and
  // ending inside the wing (underside at 0.915). Moving the wing means resizing them.
  for (float s : {-1.0f, 1.0f}) b.Box({s * f.W * 0.38f, f.ride + 0.68f, -f.L / 2 + 0.28f}, {0.07f, 0.5f, 0.2f}, kTrim);
  b.RoundedBox({0, f.ride + 0.58f, -0.3f}, {f.W * 0.55f, 0.32f, f.L * 0.32f}, 0.12f, kGlass);
  b.Box({0, f.ride + 0.08f, f.L / 2 - 0.05f}, {f.W * 1.05f, 0.06f, 0.4f}, kTrim);  // splitter
  Lights(b, f, f.ride + 0.3f, 0.3f);
}

void Truck(MeshBuilder& b, const Frame& f) {
  b.SetPainted(true);
  b.Box({0, f.ride + 0.35f, 0}, {f.W, 0.55f, f.L}, kPaint);
  b.RoundedBox({0, f.ride + 1.05f, f.L * 0.12f}, {f.W * 0.95f, 0.9f, f.L * 0.38f}, 0.12f, kPaint);
  b.SetPainted(false);
  // Shorter than the cab but a little wider, so it shows as side windows only.
  b.Box({0, f.ride + 1.2f, f.L * 0.12f + 0.02f}, {f.W * 0.97f, 0.42f, f.L * 0.3f}, kGlass);
  // The bed covers -0.49 L to -0.07 L, and the cab starts at -0.07 L, so the two meet whatever the
  // truck's length.
  b.Box({0, f.ride + 0.75f, -f.L * 0.28f}, {f.W * 0.92f, 0.25f, f.L * 0.42f}, kTrim);  // cargo bed floor
  for (float s : {-1.0f, 1.0f}) b.Box({s * f.W * 0.47f, f.ride + 0.9f, -f.L * 0.28f}, {0.08f, 0.35f, f.L * 0.42f}, kTrim);
  b.Box({0, f.ride + 0.45f, f.L / 2 + 0.18f}, {f.W * 0.8f, 0.5f, 0.1f}, kChrome);  // bull bar
  for (float s : {-1.0f, 1.0f}) b.Box({s * f.W * 0.3f, f.ride + 1.58f, f.L * 0.2f}, {0.25f, 0.12f, 0.12f}, kHeadLight);
  Lights(b, f, f.ride + 0.5f, 0.3f);
}

void Buggy(MeshBuilder& b, const Frame& f) {
  b.SetPainted(true);
  b.Wedge({0, f.ride + 0.3f, f.L * 0.25f}, {f.W * 0.7f, 0.4f, f.L * 0.45f}, kPaint);
  b.RoundedBox({0, f.ride + 0.3f, -f.L * 0.18f}, {f.W * 0.75f, 0.5f, f.L * 0.5f}, 0.12f, kPaint);
  b.SetPainted(false);
  // Roll cage: four posts and two hoops.
  const float cageY = f.ride + 1.0f, cageH = 0.9f;
  // The posts are centred at ride + 1.0 and 0.9 high, so they reach from ride + 0.55, inside the
  // top of the rear body, up to ride + 1.45.
  for (float sx : {-1.0f, 1.0f})
    for (float z : {0.05f, -f.L * 0.32f}) b.Cylinder({sx * f.W * 0.33f, cageY, z}, 0.05f, cageH, 6, kTrim);
  // One flat piece closes the cage at the height where the posts end. For L = 4 it spans z = -1.32
  // to 0.28, which takes in the posts at -1.28 and 0.05.
  b.Box({0, cageY + cageH / 2, -f.L * 0.13f}, {f.W * 0.7f, 0.08f, f.L * 0.4f}, kTrim);
  b.Box({0, f.ride + 0.62f, -0.1f}, {f.W * 0.45f, 0.3f, 0.5f}, kTyre);  // seat
  b.Cylinder({0, f.ride + 0.6f, -f.L / 2 + 0.1f}, 0.32f, 0.3f, 10, kTyre, {90, 0, 0});  // spare wheel
  // The larger inset suits the narrow nose. With W = 2 the nose reaches x = ±0.7 and the lamps end
  // at 0.66; an inset of 0.3 would push them out to 0.91.
  Lights(b, f, f.ride + 0.45f, 0.55f);
}

void Tank(MeshBuilder& b, const Frame& f) {
  b.SetPainted(true);
  b.Box({0, f.ride + 0.45f, 0}, {f.W, 0.7f, f.L}, kPaint);
  // Turned half round, so it slopes the opposite way to the noses of the racer and the buggy.
  b.Wedge({0, f.ride + 0.95f, f.L * 0.28f}, {f.W * 0.9f, 0.3f, f.L * 0.36f}, kPaint, {0, 180, 0});
  b.RoundedBox({0, f.ride + 1.05f, -f.L * 0.12f}, {f.W * 0.82f, 0.5f, f.L * 0.45f}, 0.08f, kPaint);
  b.SetPainted(false);
  for (float s : {-1.0f, 1.0f}) {
    b.Box({s * (f.W / 2 + 0.06f), f.ride + 0.5f, 0}, {0.1f, 0.45f, f.L * 0.9f}, kTrim);  // armour skirts
    // Placed at the front face of the upper hull: 0.23 L ahead of its centre, where the hull
    // itself reaches 0.225 L. For L = 4 the slits stick out about 0.05.
    b.Box({s * f.W * 0.2f, f.ride + 1.2f, -f.L * 0.12f + f.L * 0.23f}, {0.4f, 0.12f, 0.06f}, kGlass);  // vision slits
  }
  b.Box({0, f.ride + 0.3f, f.L / 2 + 0.12f}, {f.W * 0.95f, 0.35f, 0.2f}, kTrim);
  Lights(b, f, f.ride + 0.6f, 0.3f);
}

// The 90 degree turn about z lays the cylinders along x, the axle, so a wheel rolls by turning
// about its own x axis. Rim and spoke are 0.04 and 0.06 wider than the tyre, so each shows on both
// faces.
void Wheel(MeshBuilder& b, float r, float width) {
  b.SetPainted(false);
  b.Cylinder({0, 0, 0}, r, width, 12, kTyre, {0, 0, 90});
  b.Cylinder({0, 0, 0}, r * 0.55f, width + 0.04f, 8, kRim, {0, 0, 90});
  b.Box({0, 0, 0}, {width + 0.06f, r * 0.9f, 0.1f}, kTrim);  // a spoke, so the spin shows
}

// The mesh is passed in ready-made, so one CarMeshes can serve many cars without building the
// geometry again.
GameObject* MeshChild(World& world, const std::string& name, Transform* parent, const Vec3& at,
                      const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
  GameObject* o = world.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  o->AddComponent<MeshFilter>(mesh);
  o->AddComponent<MeshRenderer>(material);
  return o;
}

// One material for the wheels of every car, kept apart from the paint so that recolouring a car
// leaves its wheels alone.
std::shared_ptr<Material> WheelMaterial() {
  static std::shared_ptr<Material> m = Material::Create(ShaderKind::Lit, Color(1, 1, 1), "Wheel");
  return m;
}

// Tyre smoke puffing backward from a rear wheel: it rises a little, spreads and fades.
// The drive sets its rate by speed; the colour comes from the car's smoke choice.
void AddWheelSmoke(GameObject& point, float idleRate) {
  // The yaw of 180 turns the emitter toward the rear, and the pitch of -10 tilts it off the
  // horizontal.
  point.transform().SetLocalRotation(math::Euler(-10, 180, 0));
  auto* smoke = point.AddComponent<ParticleSystem>();
  smoke->main.startLifetime = {0.7f, 1.1f};
  smoke->main.startSpeed = {1.0f, 2.5f};
  smoke->main.startSize = {0.5f, 0.9f};
  // Negative gravity is what makes the puffs rise.
  smoke->main.gravityModifier = -0.04f;
  smoke->main.drag = 1.5f;
  // In world space a puff stays where it was emitted while the car drives on; in local space the
  // cloud would be dragged along.
  smoke->main.simulationSpace = ParticleSimulationSpace::World;
  // Puffs live up to 1.1 seconds, so the cap leaves room for about 145 a second before it starts
  // to hold the emission back.
  smoke->main.maxParticles = 160;
  smoke->emission.rateOverTime = idleRate;
  smoke->shape.angle = 18.0f;
  smoke->shape.radius = 0.15f;
  smoke->overLifetime.endSize = 3.0f;
  smoke->overLifetime.endColor = Color(1, 1, 1, 0);
}

// A thin streak on the ground behind a rear wheel: red at half strength normally,
// cyan and wider while boosting (the drive switches the look).
TrailRenderer* AddStreak(World& world, Transform& parent, const char* name, const Vec3& at) {
  GameObject* o = world.CreateObject(name, &parent);
  o->transform().SetLocalPosition(at);
  auto* trail = o->AddComponent<TrailRenderer>();
  trail->time = 0.9f;
  trail->startWidth = 0.15f;
  trail->endWidth = 0.05f;
  trail->startColor = Color(1, 0, 0, 0.5f);
  trail->endColor = Color(0.7f, 0.7f, 0.7f, 0.0f);  // neutral, so the tail fades from either look
  // Limits the number of points: at 20 units a second a 0.9 second streak is 18 long and holds
  // about 72 of them.
  trail->minVertexDistance = 0.25f;
  trail->blend = BlendMode::Additive;
  return trail;
}

// The path is relative to the root, with slashes between levels. It must name an existing child,
// since the result of Find is used directly.
GameObject* Child(GameObject& root, const char* path) { return &root.transform().Find(path)->gameObject(); }

}  // namespace

CarMeshes BuildCarMeshes(const CarBodyLook& look) {
  // Buggy and truck get the larger wheels and sit higher on them: ride is 0.5 * 0.9 = 0.45,
  // against 0.38 * 0.55 = 0.209 for the others. It is set after the Frame because it depends on
  // the wheel radius.
  const bool big = look.style == "buggy" || look.style == "truck";
  Frame f{look.length, look.width, look.height, big ? 0.5f : 0.38f, 0.0f};
  f.ride = f.r * (big ? 0.9f : 0.55f);
  MeshBuilder body;
  // Any style not named here becomes a tank, so a new style needs its own branch.
  if (look.style == "coupe") Coupe(body, f);
  else if (look.style == "muscle") Muscle(body, f);
  else if (look.style == "racer") Racer(body, f);
  else if (look.style == "truck") Truck(body, f);
  else if (look.style == "buggy") Buggy(body, f);
  else Tank(body, f);
  MeshBuilder wheel;
  const float wheelWidth = look.style == "tank" || big ? 0.42f : 0.32f;
  Wheel(wheel, f.r, wheelWidth);
  CarMeshes m;
  m.body = body.Build(look.style + " body");
  m.wheel = wheel.Build("wheel");
  m.wheelRadius = f.r;
  // Half the distance between the wheel centres. With W = 2 most cars get 0.88, tucked under the
  // body, while the buggy gets 1.1 and carries its wheels outside.
  const float track = f.W / 2 - (look.style == "buggy" ? -0.1f : 0.12f);
  // A centre height equal to the radius makes the tyre touch y = 0. Only the positive side is
  // stored; BuildCarObject mirrors x for the left.
  m.frontWheel = {track, f.r, f.L * 0.32f};
  m.rearWheel = {track, f.r, -f.L * 0.32f};
  m.gunMount = {0.0f, f.ride + f.H * 0.95f, -f.L * 0.05f};
  return m;
}

// Makes the part of a car that all three kinds share. It adds no behaviour, only renderers and
// empty mount points for the callers to find by name.
GameObject* BuildCarObject(World& world, const std::string& name, const CarMeshes& meshes,
                           const std::shared_ptr<Material>& paint) {
  GameObject* root = world.CreateObject(name);
  MeshChild(world, "Body", &root->transform(), Vec3(0.0f), meshes.body, paint);
  for (float side : {-1.0f, 1.0f}) {
    const char* sideName = side < 0 ? "Left" : "Right";
    // A front wheel hangs under a pivot so that steering can turn the pivot while the wheel spins
    // beneath it, without mixing the two rotations. Rear wheels do not steer and hang directly
    // from the root.
    GameObject* pivot = world.CreateObject(std::string("Front") + sideName + "Pivot", &root->transform());
    pivot->transform().SetLocalPosition({side * meshes.frontWheel.x, meshes.frontWheel.y, meshes.frontWheel.z});
    MeshChild(world, "Wheel", &pivot->transform(), Vec3(0.0f), meshes.wheel, WheelMaterial());
    MeshChild(world, std::string("Rear") + sideName + "Wheel", &root->transform(),
              {side * meshes.rearWheel.x, meshes.rearWheel.y, meshes.rearWheel.z}, meshes.wheel, WheelMaterial());
    GameObject* smoke = world.CreateObject(std::string(sideName) + "SmokePoint", &root->transform());
    // Near the ground and one wheel radius behind the rear axle, so the smoke leaves from the back
    // edge of the tyre.
    smoke->transform().SetLocalPosition({side * meshes.rearWheel.x, 0.1f, meshes.rearWheel.z - meshes.wheelRadius});
  }
  world.CreateObject("GunPivot", &root->transform())->transform().SetLocalPosition(meshes.gunMount);
  // Comes last so that it reaches every child made above. Objects a caller adds afterwards are not
  // covered by this call.
  root->SetLayerRecursively(kCarPartsLayer);
  return root;
}

GameObject* BuildMatchCarBody(World& world, const std::string& name, const CarMeshes& meshes,
                              const std::shared_ptr<Material>& paint, VantorCar& record) {
  GameObject* root = BuildCarObject(world, name, meshes, paint);
  auto* wiring = root->AddComponent<AutoInGameObjectAssing>();
  // Only the address is stored, so the record has to outlive the car.
  wiring->carData = &record;
  wiring->carModel = root;
  wiring->carMeshRenderer = Child(*root, "Body")->GetComponent<MeshRenderer>();
  // Each front wheel is handed over twice, as the pivot for steering and as the wheel under it for
  // spinning.
  wiring->frontLeftWheel = Child(*root, "FrontLeftPivot");
  wiring->frontLeftWheelChild = Child(*root, "FrontLeftPivot/Wheel");
  wiring->frontRightWheel = Child(*root, "FrontRightPivot");
  wiring->frontRightWheelChild = Child(*root, "FrontRightPivot/Wheel");
  wiring->rearRightWheel = Child(*root, "RearRightWheel");
  wiring->rearLeftWheel = Child(*root, "RearLeftWheel");
  GameObject* leftSmoke = Child(*root, "LeftSmokePoint");
  GameObject* rightSmoke = Child(*root, "RightSmokePoint");
  // A rate of 0 keeps a match car's smoke off until something raises it.
  AddWheelSmoke(*leftSmoke, 0.0f);
  AddWheelSmoke(*rightSmoke, 0.0f);
  wiring->leftWheelEffect = leftSmoke->GetComponent<ParticleSystem>();
  wiring->rightWheelEffect = rightSmoke->GetComponent<ParticleSystem>();
  wiring->gunPivot = Child(*root, "GunPivot");
  const Vec3 rear = meshes.rearWheel;
  // These x values are mirrored by hand, because meshes.rearWheel holds the right-hand side. The
  // small height keeps the streak just above the ground.
  wiring->leftTR = AddStreak(world, root->transform(), "LeftStreak", {-rear.x, 0.04f, rear.z});
  wiring->rightTR = AddStreak(world, root->transform(), "RightStreak", {rear.x, 0.04f, rear.z});
  return root;
}

// Rivals get no wiring component, only steady light smoke and level of detail; other code has to
// find their parts by child name.
GameObject* BuildEnemyCarBody(World& world, const std::string& name, const CarMeshes& meshes,
                              const std::shared_ptr<Material>& paint) {
  GameObject* root = BuildCarObject(world, name, meshes, paint);
  for (const char* side : {"LeftSmokePoint", "RightSmokePoint"}) AddWheelSmoke(*Child(*root, side), 6.0f);
  // A crowd of rivals across the arena: the far ones draw simpler copies of their parts.
  root->AddComponent<LodGroup>();
  return root;
}

GameObject* BuildDisplayCarBody(World& world, const std::string& name, const CarMeshes& meshes,
                                const std::shared_ptr<Material>& paint) {
  GameObject* root = BuildCarObject(world, name, meshes, paint);
  auto* display = root->AddComponent<AutoMeshRendererAssing>();
  display->mMeshRenderer = Child(*root, "Body")->GetComponent<MeshRenderer>();
  GameObject* leftSmoke = Child(*root, "LeftSmokePoint");
  GameObject* rightSmoke = Child(*root, "RightSmokePoint");
  // A fixed 14 puffs a second, more than a rival's 6, so a car that stands still for show smokes
  // without a drive. About 15 at most are alive per wheel.
  AddWheelSmoke(*leftSmoke, 14.0f);
  AddWheelSmoke(*rightSmoke, 14.0f);
  display->mLeftWheelSmoke = leftSmoke->GetComponent<ParticleSystem>();
  display->mRightWheelSmoke = rightSmoke->GetComponent<ParticleSystem>();
  display->mRearLeftWheelTransform = Child(*root, "RearLeftWheel");
  display->mRearRightWheelTransform = Child(*root, "RearRightWheel");
  // The front entries point at the wheels beneath the pivots, not at the pivots, so all four
  // transforms are ones that spin.
  display->mFrontRightWheelTransform = Child(*root, "FrontRightPivot/Wheel");
  display->mFrontLeftWheelTransform = Child(*root, "FrontLeftPivot/Wheel");
  return root;
}

}  // namespace vantor::game
