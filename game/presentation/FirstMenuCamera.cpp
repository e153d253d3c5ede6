/*
 * Runs the title sequence as one main routine, Intro, which steps through the stages and starts
 * smaller routines for the parts that overlap. They share the member pointers, the wheel angles
 * taken at the beginning and tapAnim, which holds Intro in Waiting until TapToPlay(false). Finish
 * does its work once, called by the mask's completion or by a timer, whichever comes first. Each
 * turret swing starts the next, so they go on until Finish stops the routines.
 */
#include "game/presentation/FirstMenuCamera.h"

#include <cmath>
#include <random>

#include "engine/app/Automation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/MenuCameraController.h"
#include "game/presentation/MaskCanvas.h"

namespace vantor::game {
namespace {

constexpr float kWheelTurn = 1200.0f;
constexpr float kCloseDuration = 1.0f;
// Past the mask's own completion (it ends a frame or two after its duration).
constexpr float kHandOverGrace = 0.25f;

const char* StageName(FirstMenuCamera::Stage s) {
  switch (s) {
    case FirstMenuCamera::Stage::Swing: return "Swing";
    case FirstMenuCamera::Stage::Logo: return "Logo";
    case FirstMenuCamera::Stage::CarsIn: return "CarsIn";
    case FirstMenuCamera::Stage::Waiting: return "Waiting";
    case FirstMenuCamera::Stage::Exit: return "Exit";
    case FirstMenuCamera::Stage::Closing: return "Closing";
    case FirstMenuCamera::Stage::Finished: return "Finished";
  }
  return "";
}

float CurveLength(const AnimationCurve& curve) { return curve.keys().empty() ? 0.0f : curve.keys().back().time; }

}  // namespace

void FirstMenuCamera::Awake() {
  Automation::RegisterField("FirstMenuCamera", "stage", this, [this] { return std::string(StageName(stage_)); });
  Automation::RegisterField("FirstMenuCamera", "turretShots", this, [this] { return std::to_string(turretShots_); });
  Automation::RegisterField("FirstMenuCamera", "tapAnim", this, [this] { return Automation::FormatBool(tapAnim); });
  RegisterOperation<bool>("TapToPlay", [this](bool value) { TapToPlay(value); });
  // The hand-over must not be lost when another transition takes the mask over
  // before it has closed: then this runs it instead of the mask's completion.
  RegisterOperation("FinishIntro", [this] { Finish(); });
}

void FirstMenuCamera::Start() { StartRoutine(Intro()); }

// Scales a rect from its present size to 1. The last line sets the exact end, also when uiDuration
// is 0 and the loop never runs.
Routine FirstMenuCamera::Grow(RectTransform* rect) {
  const Vec3 start = rect->transform().localScale();
  float t = 0.0f;
  while (t < uiDuration) {
    t += Time::deltaTime;
    rect->transform().SetLocalScale(start + (Vec3(1.0f) - start) * math::SmoothStep01(t / uiDuration));
    co_await NextFrame();
  }
  rect->transform().SetLocalScale(Vec3(1.0f));
}

Routine FirstMenuCamera::Intro() {
  // Taken before the cars move, because both drives turn the wheels from these angles; the first
  // wheel speaks for all the wheels of its car.
  if (!car1wheels.empty()) car1wheelStart = car1wheels.front()->localEulerAngles();
  if (!car2wheels.empty()) car2wheelStart = car2wheels.front()->localEulerAngles();
  firstMenuCamera = this;
  menuCameraController = GetComponent<MenuCameraController>();

  stage_ = Stage::Swing;
  if (cam) {
    // Blends direction vectors, not angles: halfway from +X to +Z is (0.5, 0, 0.5), shorter than a
    // unit vector.
    const Vec3 start = cam->forward();
    float t = 0.0f;
    while (t < camDuration) {
      t += Time::deltaTime;
      cam->SetForward(start + (camTarget - start) * math::SmoothStep01(t / camDuration));
      co_await NextFrame();
    }
    cam->SetForward(camTarget);
  }

  stage_ = Stage::Logo;
  if (Open) Open->Play();
  co_await Grow(logo);

  stage_ = Stage::CarsIn;
  if (car1 && car1target) StartRoutine(carAnim(car1, car1wheels, true, car1target->position(), kWheelTurn, 0.0f));
  if (car2 && car2target) StartRoutine(carAnim(car2, car2wheels, false, car2target->position(), kWheelTurn, 0.0f));
  co_await Seconds(carDuration);

  if (gun1pivot) StartRoutine(gunAnim(gun1pivot, 1.0f, math::Euler(0, 30, 0), false, gun1particle));
  if (gun2pivot) StartRoutine(gunAnim(gun2pivot, 1.0f, math::Euler(0, -30, 0), false, gun2particle));
  co_await Grow(taptoplay);
  tapButton->interactable = true;

  stage_ = Stage::Waiting;
  const float pulseLength = CurveLength(tapCurve);
  float t = 0.0f;
  // A TapToPlay(false) that came earlier is kept in tapAnim, and the loop is then skipped.
  while (tapAnim) {
    t += Time::deltaTime;
    // With a length of 0.8 s, t = 2.0 reads the curve at 0.4; a curve value of 0.4 would give
    // scale 1.1.
    const float at = pulseLength > 0.0f ? std::fmod(t, pulseLength) : t;
    const float e = math::Clamp01(tapCurve.Evaluate(at));
    taptoplay->transform().SetLocalScale(Vec3(1.0f) + (Vec3(1.25f) - Vec3(1.0f)) * e);
    co_await NextFrame();
  }

  stage_ = Stage::Exit;
  tapButton->interactable = false;
  StartRoutine(tapToZero(taptoplay, uiDuration));
  // The logo needs 0.25 + 0.25 + 0.75 = 1.25 s and car 2 starts 0.5 s late, so with a carDuration
  // of 1 s both are still moving when Closing begins.
  StartRoutine(logoAnim(logo, {0, 100, 0}, {0, 1000, 0}, 0.25f, 0.75f, 0.25f));
  if (car1 && car1target2) StartRoutine(carAnim(car1, car1wheels, true, car1target2->position(), kWheelTurn, 0.0f));
  if (car2 && car2target2) StartRoutine(carAnim(car2, car2wheels, false, car2target2->position(), kWheelTurn, 0.5f));
  co_await Seconds(carDuration);

  stage_ = Stage::Closing;
  // Set before the mask starts: 1.25 s from now this ends the sequence if the mask has not, or if
  // there is no mask.
  Invoke("FinishIntro", kCloseDuration + kHandOverGrace);
  if (MaskCanvas::Instance) MaskCanvas::Instance->Close(kCloseDuration, 0.0f, [this] { Finish(); });
}

// Each drive measures from where the car stands once the delay is over, so the exit starts at the
// place where the entry ended. The wheel angle starts again from its first value and turns to
// wheelTarget each time.
Routine FirstMenuCamera::carAnim(Transform* car, std::vector<Transform*> wheels, bool firstCar, Vec3 target,
                                 float wheelTarget, float delay) {
  co_await Seconds(delay);
  const Vec3 start = car->position();
  const Vec3 a = firstCar ? car1wheelStart : car2wheelStart;
  float t = 0.0f;
  while (t < carDuration) {
    t += Time::deltaTime;
    const float d = math::Clamp01(carAnimationCurve.Evaluate(math::SmoothStep01(t / carDuration)));
    car->SetPosition(start + (target - start) * d);
    // x turns towards wheelTarget while y and z fade out: from (0, 0, 90) with target 1200, d =
    // 0.5 gives (600, 0, 45).
    for (Transform* wheel : wheels)
      wheel->SetLocalEulerAngles({a.x + (wheelTarget - a.x) * d, a.y * (1.0f - d), a.z * (1.0f - d)});
    co_await NextFrame();
  }
}

// Swings the turret from its present rotation to target, then starts itself again with a random
// aim and duration, firing at the end from then on. It does not end by itself.
Routine FirstMenuCamera::gunAnim(Transform* pivot, float duration, Quat target, bool fireAtEnd,
                                 ParticleSystem* effect) {
  const Quat start = pivot->localRotation();
  float t = 0.0f;
  while (t <= duration) {
    t += Time::deltaTime;
    pivot->SetLocalRotation(math::Lerp(start, target, math::SmoothStep01(t / duration)));
    co_await NextFrame();
  }
  if (fireAtEnd && effect) {
    effect->Play();
    ++turretShots_;
  }
  // Aims and swing times in [1, 3] s, pitch in [0, 15), yaw in [-30, 30) degrees.
  const float next = std::uniform_real_distribution<float>(1.0f, 3.0f)(showRandom_);
  const auto pitch = static_cast<float>(std::uniform_int_distribution<int>(0, 14)(showRandom_));
  const auto yaw = static_cast<float>(std::uniform_int_distribution<int>(-30, 29)(showRandom_));
  const Quat aim = math::Euler(pitch, yaw, 0);
  StartRoutine(gunAnim(pivot, next, aim, true, effect));
}

Routine FirstMenuCamera::tapToZero(RectTransform* rect, float duration) {
  const Vec3 start = rect->transform().localScale();
  float t = 0.0f;
  while (t < duration) {
    t += Time::deltaTime;
    rect->transform().SetLocalScale(start * (1.0f - math::SmoothStep01(t / duration)));
    co_await NextFrame();
  }
  rect->transform().SetLocalScale(Vec3(0.0f));
}

// Both targets are places in the parent's space, not offsets from the start. The two legs are
// eased separately, the second starting exactly at firstTarget.
Routine FirstMenuCamera::logoAnim(RectTransform* rect, Vec3 firstTarget, Vec3 secondTarget, float firstDuration,
                                  float secondDuration, float delay) {
  co_await Seconds(delay);
  Transform& tr = rect->transform();
  const Vec3 start = tr.localPosition();
  float t = 0.0f;
  while (t < firstDuration) {
    t += Time::deltaTime;
    tr.SetLocalPosition(start + (firstTarget - start) * math::SmoothStep01(t / firstDuration));
    co_await NextFrame();
  }
  tr.SetLocalPosition(firstTarget);
  t = 0.0f;
  while (t < secondDuration) {
    t += Time::deltaTime;
    tr.SetLocalPosition(firstTarget + (secondTarget - firstTarget) * math::SmoothStep01(t / secondDuration));
    co_await NextFrame();
  }
  tr.SetLocalPosition(secondTarget);
}

// The loop goes through the addresses of the members so that it can null them as well. Wheels,
// turret pivots and effects are only forgotten, not destroyed on their own.
void FirstMenuCamera::DestroyShowObjects() {
  for (Transform** t : {&car1, &car2, &car1target, &car1target2, &car2target, &car2target2}) {
    if (*t) world().Destroy(&(*t)->gameObject());
    *t = nullptr;
  }
  car1wheels.clear();
  car2wheels.clear();
  gun1pivot = gun2pivot = nullptr;
  gun1particle = gun2particle = nullptr;
}

void FirstMenuCamera::Finish() {
  if (finished_) return;
  finished_ = true;
  stage_ = Stage::Finished;
  CancelInvoke("FinishIntro");
  welPanel->SetActive(false);
  customPanel->SetActive(true);
  if (car1) car1->gameObject().SetActive(false);
  if (car2) car2->gameObject().SetActive(false);
  if (menuCameraController) menuCameraController->SetEnabled(true);
  StopAllRoutines();  // ends the endless turret swings
  // Comes after StopAllRoutines: the drives and swings hold plain pointers to these objects.
  DestroyShowObjects();
  SetEnabled(false);
  FirstMenuCamera* self = firstMenuCamera ? firstMenuCamera : this;
  World* w = &world();
  // The component stays, disabled, until the mask has opened; the callback carries its own world
  // pointer for the destroy.
  if (MaskCanvas::Instance) MaskCanvas::Instance->Open(1.0f, 0.0f, [w, self] { w->Destroy(self); });
  else w->Destroy(self);
}

}  // namespace vantor::game
