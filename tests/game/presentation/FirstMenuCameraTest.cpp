/*
 * Runs the opening sequence from the camera's swing to the garage on a small hand-built scene. The
 * fixture wires the intro, the mask, the garage camera, two cars and the welcome panel before any
 * frame is stepped, and each test then moves time on and reads the stage. The stages depend on
 * elapsed time, so the step lengths add up to a timeline and changing one shifts every later
 * check. The tests cover the full run, a tap that comes early and a mask taken over by someone
 * else.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjects.h"
#include "game/economy/MenuCameraController.h"
#include "game/presentation/FirstMenuCamera.h"
#include "game/presentation/MaskCanvas.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

struct IntroFixture {
  testing::TestWorld tw;
  FirstMenuCamera* intro = nullptr;
  MaskCanvas* mask = nullptr;
  MenuCameraController* garageCamera = nullptr;
  // These are Refs because the intro destroys the cars and the target: a Ref then tests false,
  // where a raw pointer would dangle.
  Ref<GameObject> car1, car2, target1;

  IntroFixture() {
    World& w = tw.world();
    RectTransform* maskRoot = ui::CreateElement(w, "MaskCanvas");
    mask = maskRoot->gameObject().AddComponent<MaskCanvas>();
    mask->mask = ui::CreateElement(w, "Mask", &maskRoot->transform());
    // A scale of 5 is the mask's open size; the tests expect it back at the end.
    mask->mask->transform().SetLocalScale(Vec3(5.0f));
    GameObject* cameraObject = tw.Create("MenuCamera");
    garageCamera = cameraObject->AddComponent<MenuCameraController>();
    garageCamera->target = &tw.Create("Stand")->transform();
    garageCamera->offset = {0, 3, 9};
    // The garage camera shares its object with the intro, so it stays off until the intro hands
    // over.
    garageCamera->SetEnabled(false);
    intro = cameraObject->AddComponent<FirstMenuCamera>();
    intro->cam = &cameraObject->transform();
    // Starts tilted up by 45 degrees, so the swing to the level target direction has an angle to
    // cover.
    cameraObject->transform().SetForward({0, 1, 1});
    intro->camTarget = {0, 0, 1};
    // The first pass builds the left car at x -20, the second the right one at x 20; their
    // stopping places are set below at -3 and 3.
    for (int i = 0; i < 2; ++i) {
      GameObject* car = tw.Create(i ? "Car2" : "Car1");
      car->transform().SetPosition({i ? 20.0f : -20.0f, 0, 0});
      GameObject* wheel = w.CreateObject("Wheel", &car->transform());
      GameObject* pivot = w.CreateObject("GunPivot", &car->transform());
      auto* flash = pivot->AddComponent<ParticleSystem>();
      // The muzzle flash must not start by itself.
      flash->main.playOnAwake = false;
      (i ? intro->car2 : intro->car1) = &car->transform();
      (i ? intro->car2wheels : intro->car1wheels) = {&wheel->transform()};
      (i ? intro->car2target : intro->car1target) = &tw.Create("In")->transform();
      (i ? intro->car2target2 : intro->car1target2) = &tw.Create("Out")->transform();
      (i ? intro->gun2pivot : intro->gun1pivot) = &pivot->transform();
      (i ? intro->gun2particle : intro->gun1particle) = flash;
      (i ? car2 : car1) = car;
    }
    target1 = &intro->car1target->gameObject();
    intro->car1target->SetPosition({-3, 0, 0});
    intro->car2target->SetPosition({3, 0, 0});
    // One pulse of the tap label: up from 0 to 1 at 0.6 and back to 0 at 1.2.
    intro->tapCurve = AnimationCurve({{0, 0}, {0.6f, 1}, {1.2f, 0}});
    RectTransform* welcome = ui::CreateElement(w, "Welcome");
    intro->welPanel = &welcome->gameObject();
    intro->customPanel = &ui::CreateElement(w, "Garage")->gameObject();
    intro->customPanel->SetActive(false);
    intro->logo = ui::CreateElement(w, "Logo", &welcome->transform());
    intro->taptoplay = ui::CreateElement(w, "Tap", &welcome->transform());
    // The logo and the label start at nothing and are grown by the intro.
    intro->logo->transform().SetLocalScale(Vec3(0.0f));
    intro->taptoplay->transform().SetLocalScale(Vec3(0.0f));
    intro->tapButton = ui::Create<Button>(w, "TapButton", &welcome->transform());
    intro->tapButton->interactable = false;
  }
};

// The checks fall at 2.05 s (logo), 3.55 s (cars driving in), 4.85 s (cars in place, button still
// off) and 5.15 s (waiting for the tap).
TEST(FirstMenuCamera, PlaysThroughToTheGarage) {
  IntroFixture f;
  f.tw.StepSeconds(2.05f);
  EXPECT_EQ(f.intro->menuCameraController, f.garageCamera);  // taken from its own object
  EXPECT_NEAR(glm::dot(f.intro->cam->forward(), Vec3(0, 0, 1)), 1.0f, 1e-4f);  // the swing ended exactly
  EXPECT_EQ(f.intro->stage(), FirstMenuCamera::Stage::Logo);
  f.tw.StepSeconds(1.5f);
  EXPECT_EQ(f.intro->stage(), FirstMenuCamera::Stage::CarsIn);
  EXPECT_EQ(f.intro->logo->transform().localScale(), Vec3(1.0f));
  f.tw.StepSeconds(1.3f);  // 4.85 s
  EXPECT_FALSE(f.intro->tapButton->interactable);
  EXPECT_NEAR(f.car1->transform().position().x, -3.0f, 1e-3f);
  f.tw.StepSeconds(0.3f);  // past 5 s: the label has grown and waits
  EXPECT_EQ(f.intro->stage(), FirstMenuCamera::Stage::Waiting);
  EXPECT_TRUE(f.intro->tapButton->interactable);
  // The turrets keep swinging to new aims and fire at the end of every swing but the first.
  f.tw.StepSeconds(10.0f);
  // The count is kept and compared again 4 s later, to show that the firing goes on for as long as
  // nobody taps.
  const int shots = f.intro->turretShots();
  EXPECT_GE(shots, 6);
  f.tw.StepSeconds(4.0f);
  EXPECT_GT(f.intro->turretShots(), shots);

  f.intro->TapToPlay(false);
  f.tw.StepFrames(1);
  EXPECT_EQ(f.intro->stage(), FirstMenuCamera::Stage::Exit);
  EXPECT_FALSE(f.intro->tapButton->interactable);  // a second tap finds it off
  // The cars and the target must be gone by the time the stage is Finished, while the mask still
  // has to open.
  f.tw.StepSeconds(2.1f);
  EXPECT_EQ(f.intro->stage(), FirstMenuCamera::Stage::Finished);
  EXPECT_FALSE(f.intro->welPanel->activeSelf());
  EXPECT_TRUE(f.intro->customPanel->activeSelf());
  EXPECT_TRUE(f.garageCamera->enabled());
  EXPECT_FALSE(f.car1);
  EXPECT_FALSE(f.car2);
  EXPECT_FALSE(f.target1);
  // The mask opens again and then the intro removes itself, leaving its object.
  Ref<FirstMenuCamera> intro = f.intro;
  f.tw.StepSeconds(1.2f);
  EXPECT_FALSE(intro);
  EXPECT_TRUE(f.garageCamera);
  EXPECT_EQ(f.mask->mask->transform().localScale(), Vec3(5.0f));
}

// A tap at 1 s is remembered, not lost. At 5.1 s, when the sequence would otherwise be waiting, it
// is already leaving and the button is off.
TEST(FirstMenuCamera, AnEarlyTapSkipsTheWaitingPulse) {
  IntroFixture f;
  f.tw.StepSeconds(1.0f);
  f.intro->TapToPlay(false);
  f.tw.StepSeconds(4.1f);
  EXPECT_EQ(f.intro->stage(), FirstMenuCamera::Stage::Exit);
  EXPECT_FALSE(f.intro->tapButton->interactable);
}

// The intro must not depend on the mask's completion call alone to reach the garage. The tap comes
// at 5.2 s, the mask is closing at 6.3 s and is taken over at 6.7 s.
TEST(FirstMenuCamera, AnInterruptedMaskStillEndsInTheGarage) {
  IntroFixture f;
  f.tw.StepSeconds(5.2f);
  f.intro->TapToPlay(false);
  f.tw.StepSeconds(1.1f);
  ASSERT_EQ(f.intro->stage(), FirstMenuCamera::Stage::Closing);
  // Another transition takes the mask over halfway: its completion is gone.
  f.tw.StepSeconds(0.4f);
  // Opens the mask in the middle of its closing and passes no completion of its own, so nobody
  // tells the intro that the closing is over.
  f.mask->Open(0.5f, 0.0f, nullptr);
  f.tw.StepSeconds(1.5f);
  EXPECT_EQ(f.intro->stage(), FirstMenuCamera::Stage::Finished);
  EXPECT_FALSE(f.intro->welPanel->activeSelf());
  EXPECT_TRUE(f.intro->customPanel->activeSelf());
  f.tw.StepSeconds(1.2f);
  EXPECT_EQ(f.mask->mask->transform().localScale(), Vec3(5.0f));  // never left covered
}

}  // namespace
}  // namespace vantor::game
