#pragma once
// The title sequence on the menu camera: the camera swings into place, the logo
// grows in with a sound, two show cars drive in with turning wheels and their
// turrets swing and fire at random, and the tap-to-play label pulses until the
// player taps. The tap sends the logo off the top, drives the cars out, closes the
// screen mask, swaps the welcome panel for the garage panel, enables the garage
// camera controller and removes the show objects and then this component.
#include <random>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor {
class AudioSource;
class Button;
class GameObject;
class ParticleSystem;
class RectTransform;
class Transform;
}  // namespace vantor

namespace vantor::game {

class MenuCameraController;

class FirstMenuCamera : public Component {
 public:
  Transform* cam = nullptr;
  Vec3 camTarget{0.0f, 0.0f, 1.0f};
  float camDuration = 2.0f;
  Transform* car1 = nullptr;
  Transform* car2 = nullptr;
  std::vector<Transform*> car1wheels, car2wheels;
  Transform* car1target = nullptr;
  Transform* car2target = nullptr;
  Transform* car1target2 = nullptr;
  Transform* car2target2 = nullptr;
  float carDuration = 1.0f;
  AnimationCurve carAnimationCurve = AnimationCurve::Linear(0, 0, 1, 1);
  RectTransform* taptoplay = nullptr;
  RectTransform* logo = nullptr;
  float uiDuration = 1.0f;
  // The pulse repeats: the curve is read at the time since the pulse began, over
  // and over across the curve's length.
  AnimationCurve tapCurve;
  Button* tapButton = nullptr;
  Transform* gun1pivot = nullptr;
  Transform* gun2pivot = nullptr;
  ParticleSystem* gun1particle = nullptr;
  ParticleSystem* gun2particle = nullptr;
  // The garage camera controller on the same object, taken on the first frame
  // and enabled at the hand-over.
  MenuCameraController* menuCameraController = nullptr;
  FirstMenuCamera* firstMenuCamera = nullptr;
  AudioSource* Open = nullptr;
  bool tapAnim = true;
  GameObject* welPanel = nullptr;
  GameObject* customPanel = nullptr;
  Vec3 car1wheelStart{0.0f}, car2wheelStart{0.0f};

  void Awake() override;
  void Start() override;
  void TapToPlay(bool value) { tapAnim = value; }

  // Where the sequence stands, for scripts and tests.
  enum class Stage { Swing, Logo, CarsIn, Waiting, Exit, Closing, Finished };
  Stage stage() const { return stage_; }
  int turretShots() const { return turretShots_; }

 private:
  Routine Intro();
  Routine Grow(RectTransform* rect);
  Routine carAnim(Transform* car, std::vector<Transform*> wheels, bool firstCar, Vec3 target, float wheelTarget,
                  float delay);
  Routine gunAnim(Transform* pivot, float duration, Quat target, bool fireAtEnd, ParticleSystem* effect);
  Routine tapToZero(RectTransform* rect, float duration);
  Routine logoAnim(RectTransform* rect, Vec3 firstTarget, Vec3 secondTarget, float firstDuration,
                   float secondDuration, float delay);
  void Finish();
  void DestroyShowObjects();

  Stage stage_ = Stage::Swing;
  int turretShots_ = 0;
  bool finished_ = false;
  // The show's own draws: how many turret swings happen before the tap depends on
  // the frame times, and must not shift the game's random sequence after it.
  std::minstd_rand showRandom_{20261224};
};

}  // namespace vantor::game
