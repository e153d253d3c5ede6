/*
 * Adds the intro's show cars, the minimap, the panel fitting and the player car's second drive and
 * engine sound to a world that is already partly built. Objects are created in code and their
 * pointers handed to the components that run them later, such as the intro, the minimap frame and
 * the control scheme. The director's panels and cameras and the car's first drive must therefore
 * exist beforehand. The control scheme is the shared switch: the engine sound reads it and the
 * garage button flips it.
 */
#include "game/scene/PresentationBuilder.h"

#include "engine/audio/AudioSource.h"
#include "game/sound/GameSounds.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/car/ControlScheme.h"
#include "game/car/VantorCarController.h"
#include "game/car/VantorEightDirectionCarController.h"
#include "game/car/VantorEngineSound.h"
#include "game/director/MasterManager.h"
#include "game/economy/MenuCameraController.h"
#include "game/presentation/FirstMenuCamera.h"
#include "game/presentation/MinimapCamera.h"
#include "game/presentation/MinimapFrame.h"
#include "game/presentation/MinimapMarkers.h"
#include "game/presentation/QualityManager.h"
#include "game/presentation/SafeArea.h"
#include "game/scene/CarModels.h"
#include "game/scene/SceneContent.h"
#include "game/scene/UiFactory.h"

namespace vantor::game {
namespace {
using namespace ui;

// A short barrel on the turret pivot with a muzzle flash at its tip.
ParticleSystem* AddShowGun(World& world, Transform& pivot) {
  // Gun and muzzle are both children of the pivot, so turning the pivot aims the barrel and the
  // flash together. The barrel is centred at z 0.85 and 1.1 long, which puts its tip at 1.4; the
  // muzzle sits just beyond it at 1.45.
  MeshBuilder b;
  b.SetPainted(false);
  b.Box({0, 0.18f, 0}, {0.7f, 0.36f, 0.8f}, {0.22f, 0.24f, 0.28f});
  b.Cylinder({0, 0.2f, 0.85f}, 0.11f, 1.1f, 10, {0.15f, 0.16f, 0.19f}, {90, 0, 0});
  GameObject* gun = world.CreateObject("Gun", &pivot);
  gun->AddComponent<MeshFilter>(b.Build("ShowGun"));
  gun->AddComponent<MeshRenderer>(Material::Create(ShaderKind::Lit, Color(1, 1, 1), "ShowGun"));
  GameObject* muzzle = world.CreateObject("Muzzle", &pivot);
  muzzle->transform().SetLocalPosition({0, 0.2f, 1.45f});
  auto* flash = muzzle->AddComponent<ParticleSystem>();
  flash->main.loop = false;
  flash->main.playOnAwake = false;
  flash->main.duration = 0.15f;
  flash->main.startLifetime = {0.12f, 0.2f};
  flash->main.startSpeed = {2.0f, 5.0f};
  flash->main.startSize = {0.4f, 0.8f};
  flash->main.startColor = Color(1.0f, 0.8f, 0.3f, 1.0f);
  // With no steady rate, no loop and no play on awake, the one burst below is the whole effect:
  // nothing shows until the returned system is played.
  flash->emission.rateOverTime = 0.0f;
  flash->emission.bursts.push_back({0.0f, 14, 1, 0.01f});
  flash->overLifetime.endColor = Color(1.0f, 0.3f, 0.05f, 0.0f);
  flash->renderer.blend = BlendMode::Additive;
  return flash;
}

Transform* Marker(World& world, const std::string& name, const Vec3& at) {
  GameObject* o = world.CreateObject(name);
  o->transform().SetPosition(at);
  return &o->transform();
}

std::vector<Transform*> WheelsOf(GameObject& car) {
  std::vector<Transform*> wheels;
  // A path that is not found is skipped, so the list can hold fewer than four wheels. Those found
  // keep this order, front before rear and left before right.
  for (const char* path : {"FrontLeftPivot/Wheel", "FrontRightPivot/Wheel", "RearLeftWheel", "RearRightWheel"})
    if (Transform* t = car.transform().Find(path)) wheels.push_back(t);
  return wheels;
}

}  // namespace

void BuildIntroShow(World& world, FirstMenuCamera& intro, Camera& menuCamera, const Vec3& stand,
                    const std::vector<CarMeshes>& meshes, const SceneContent& content, const GameAudioGroups& audio) {
  // The camera starts looking up and aside, then swings down onto the stand.
  // The garage camera takes over only when the intro hands over.
  if (auto* orbit = menuCamera.GetComponent<MenuCameraController>()) orbit->SetEnabled(false);
  Transform& cam = menuCamera.transform();
  intro.cam = &cam;
  // The view to end on has to be saved before the next line turns the camera away; swapped, the
  // intro would take the tilted start as its goal.
  intro.camTarget = cam.forward();
  // The offset is multiplied on the right, so it turns the camera about its own axes, whatever way
  // the camera was set to face.
  cam.SetRotation(cam.rotation() * math::Euler(-28, 38, 0));
  intro.carAnimationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // Rises to 1 at 0.6 and is back at 0 at 1.2, so whatever it drives ends where it began.
  intro.tapCurve = AnimationCurve({{0.0f, 0.0f}, {0.6f, 1.0f}, {1.2f, 0.0f}});
  intro.Open = AddSound(world, intro.gameObject(), "OpenSound", "level_up", audio.effects);

  const auto& paints = content.paintMaterials;
  struct Show {
    float side;
    size_t mesh;
    size_t paint;
  };
  // Side -1 is the first car and side 1 the second; the sign mirrors positions and yaw and also
  // picks which of the intro's fields are filled. The other two numbers are the preferred mesh and
  // paint.
  const Show shows[] = {{-1.0f, 1, 2}, {1.0f, 2, 4}};
  for (const Show& s : shows) {
    const bool first = s.side < 0;
    // The preferred index is held to the last entry, so a short list still gives a car: with two
    // meshes, index 2 becomes 1 and both cars share a shape. The paint is held the same way. Both
    // lists need at least one entry.
    const CarMeshes& m = meshes[std::min(s.mesh, meshes.size() - 1)];
    GameObject* car = BuildCarObject(world, first ? "IntroCar1" : "IntroCar2", m,
                                     paints[std::min(s.paint, paints.size() - 1)]);
    // From behind the studio's sides onto either flank of the stand, nose toward the
    // camera, and out past the camera after the tap.
    car->transform().SetPosition(stand + Vec3(s.side * 17.0f, 0, -8.0f));
    car->transform().SetRotation(math::Euler(0, s.side * -50.0f, 0));
    // Target and exit are separate world objects, not children of the car, so they stay put while
    // the car drives to them. For side -1 the car starts 17 to the left of the stand, stops at 4.9
    // and leaves by 6.5.
    Transform* target = Marker(world, first ? "IntroCar1Target" : "IntroCar2Target", stand + Vec3(s.side * 4.9f, 0, -0.6f));
    Transform* exit = Marker(world, first ? "IntroCar1Exit" : "IntroCar2Exit", stand + Vec3(s.side * 6.5f, 0, 18.0f));
    Transform* pivot = car->transform().Find("GunPivot");
    ParticleSystem* flash = AddShowGun(world, *pivot);
    (first ? intro.car1 : intro.car2) = &car->transform();
    (first ? intro.car1wheels : intro.car2wheels) = WheelsOf(*car);
    (first ? intro.car1target : intro.car2target) = target;
    (first ? intro.car1target2 : intro.car2target2) = exit;
    (first ? intro.gun1pivot : intro.gun2pivot) = pivot;
    (first ? intro.gun1particle : intro.gun2particle) = flash;
  }
}

void BuildMinimap(World& world, MasterManager& director, GameObject& playerCar) {
  Layers::SetName(kMinimapLayer, "Minimap");
  // The mask has one bit for each layer. Clearing this one on the match and garage cameras keeps
  // the markers out of both views, while the minimap camera below leaves it alone.
  const uint32_t markerBit = 1u << kMinimapLayer;
  director.gameCameraNormal->cullingMask &= ~markerBit;
  director.menuCamera->cullingMask &= ~markerBit;

  GameObject* o = world.CreateObject("MinimapCamera");
  // The height fits the clip planes below: from 80 above the car, a range of 1 to 200 takes in
  // everything from 79 above its starting height down to 120 below it.
  o->transform().SetPosition(playerCar.transform().position() + Vec3(0, 80, 0));
  o->transform().SetRotation(math::Euler(90, 0, 0));  // straight down, +Z up the map
  auto* camera = o->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 42.0f;
  camera->nearClipPlane = 1.0f;
  camera->farClipPlane = 200.0f;
  camera->depth = 10.0f;
  camera->roundViewport = true;
  camera->postProcessing = false;  // part of the interface: hit flashes and moods leave it alone
  camera->backgroundColor = {0.06f, 0.08f, 0.13f, 1.0f};
  camera->cullingMask &= ~(1u << 5);  // not the interface
  // Nor the cars under their markers: seen from so high they would only cost their drawing.
  camera->cullingMask &= ~(1u << kCarPartsLayer);
  o->AddComponent<MinimapCamera>()->followTarget = &playerCar;
  auto* markers = o->AddComponent<MinimapMarkers>();
  markers->markerLayer = kMinimapLayer;
  markers->kinds = {
      {"Player", palette::kAccent, 3.2f},           {"Enemy", palette::kDanger, 2.6f},
      {"Health", {0.3f, 0.95f, 0.4f, 1.0f}, 1.8f},  {"Shield", {0.35f, 0.55f, 1.0f, 1.0f}, 1.8f},
      {"AttackSpeed", palette::kCoin, 1.8f},       {"AttackRange", {0.75f, 0.45f, 1.0f, 1.0f}, 1.8f},
      {"AttackDamage", palette::kPlay, 1.8f},
  };
  // Switched off only after the camera and its helpers are attached and set up. The frame below
  // still gets a pointer to this camera, so the two stay linked while it is off.
  o->SetActive(false);

  // Top left, under the kill counter, the nick and the gun level.
  Image* frame = AddImage(world, director.gameplayPanel->transform(), "Minimap", kTopLeft, {40, -240}, {270, 270},
                          Sprite::RingShape(10), Color(0.85f, 0.92f, 1.0f, 0.9f));
  // The ring is only decoration and must not catch presses meant for what lies under it.
  frame->raycastTarget = false;
  frame->gameObject().AddComponent<MinimapFrame>()->minimapCamera = camera;
}

void BuildScreenFit(World&, MasterManager& director, GameObject& managers) {
  // A panel the director does not have is passed over, so a scene with fewer screens can still be
  // built.
  for (GameObject* panel :
       {director.welcomePanel, director.customizePlayerPanel, director.gameplayPanel, director.gameEndedPanel})
    if (panel) panel->AddComponent<SafeArea>();
  managers.AddComponent<QualityManager>();
}

void BuildPlayerDriveExtras(World& world, GameObject& playerCar, const GameAudioGroups& audio, MasterManager& director) {
  // This drive must already be on the car with its rigidbody set, because the second drive borrows
  // that same body.
  auto* drive = playerCar.GetComponent<VantorEightDirectionCarController>();
  auto* tilt = playerCar.AddComponent<VantorCarController>();
  // Two drives act on one rigidbody, so the new one starts disabled; otherwise both could steer
  // the car at once.
  tilt->SetEnabled(false);
  tilt->carRigidbody = drive->carRigidbody;
  tilt->driftSound = AddSound(world, playerCar, "DriftSound", "drift", audio.inGame, true);
  // The search includes inactive objects, so the scheme is found even if its object is switched
  // off at this point.
  auto* scheme = world.FindObjectOfType<ControlScheme>(true);
  scheme->eightDirection = drive;
  scheme->turnAndTilt = tilt;
  if (Transform* body = playerCar.transform().Find("BodyParent")) scheme->bodyParent = &body->gameObject();

  auto* engine = playerCar.AddComponent<VantorEngineSound>();
  engine->AudioParent = &playerCar.transform();
  engine->EngineMixerGroup = audio.inGame;
  engine->UseGameEngines();
  // Catalogue speeds reach about 20 units a second (high band near full), boosted
  // about 30 (the top of the range).
  engine->maxVehicleRPM = 4000.0f;
  engine->speedScale = 5.5f;
  // The drive is looked up on every call, so a change of scheme reaches the sound at the next
  // reading with no rewiring. The three pointers are copied into the function, so those components
  // must live as long as the engine sound can call it.
  engine->input = [drive, tilt, scheme] {
    EngineSoundInput in;
    in.engineIndex = drive->EngineSoundIndex;
    if (scheme->scheme == ControlScheme::TurnAndTilt) {
      in.controlled = tilt->CarControllingEnabled;
      // Speed is taken from the body itself here, so a slide or a push counts as well: a velocity
      // of (3, 0, 4) gives 5. Without a body it is 0.
      in.speed = tilt->carRigidbody ? glm::length(tilt->carRigidbody->velocity()) : 0.0f;
      in.throttle = tilt->CarMovementEnabled ? 1.0f : 0.0f;  // it always rolls forward
    } else {
      in.controlled = drive->CarControllingEnabled;
      in.speed = drive->currentSpeed;
      // A stick pushed to (1, 1) has a length of about 1.41, which is cut to 1; half a push gives
      // half throttle.
      in.throttle = std::min(glm::length(drive->inputDirection), 1.0f);
    }
    return in;
  };

  // The choice of drive, in the garage under the other switches: beside them it would
  // run into the car's name on a narrow screen.
  Button* button = AddButton(world, director.customizePlayerPanel->transform(), "ControlSchemeButton", kTopRight,
                             {-40, -146}, {300, 80}, "DRIVE: STICK", palette::kPanelLight, [scheme] { scheme->ToggleScheme(); }, 30);
  Text* label = button->transform().Find("Label")->gameObject().GetComponent<Text>();
  // Assigning replaces any handler set before, and a later assignment would silence this one. The
  // label changes only through this call, so the button's starting text stands until the scheme
  // first reports a value.
  scheme->onChanged = [label](int value) {
    label->text = value == ControlScheme::TurnAndTilt ? "DRIVE: STEER" : "DRIVE: STICK";
  };
}

}  // namespace vantor::game
