/*
 * Tests the turn-and-tilt drive and the ControlScheme that chooses between it and the
 * eight-direction drive. TiltFixture puts both drives on one car, and the scheme enables one of
 * them according to a stored setting. The tests hold the stick, step the world at 0.02 s a frame
 * and read the lean, wheel angle, sound and velocity that result. The on/off switches are set on
 * the eight-direction drive even while it rests, and the scheme passes them on to the other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "game/car/ControlScheme.h"
#include "game/car/VantorCarController.h"
#include "game/car/VantorEightDirectionCarController.h"
#include "game/controls/VantorCustomButtonController.h"
#include "game/controls/ZekVariableJoystick.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

// A subclass, so that a test can write the inherited reading itself with no touch or drag to
// simulate.
class HeldStick : public ZekVariableJoystick {
 public:
  void Hold(Vec2 reading) { input = reading; }
};

// The player car with both drives, the choice between them, a leaning body and
// wheel streaks, on flat ground.
struct TiltFixture {
  testing::TestWorld tw{0.02f};
  Rigidbody* body = nullptr;
  ControlScheme* scheme = nullptr;
  VantorEightDirectionCarController* eight = nullptr;
  VantorCarController* tilt = nullptr;
  HeldStick* stick = nullptr;
  GameObject* model = nullptr;
  TrailRenderer* streak = nullptr;
  GameObject* wheel = nullptr;

  explicit TiltFixture(int storedScheme = ControlScheme::TurnAndTilt) {
    // Has to be stored before the ControlScheme is created, because the scheme takes its starting
    // choice from here.
    tw.store().SetInt(ControlScheme::CONTROL_SCHEME_SAVE_KEY, storedScheme);
    World& w = tw.world();
    GameObject* ground = tw.Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    scheme = tw.Create("ControlScheme")->AddComponent<ControlScheme>();
    GameObject* car = tw.Create("Car");
    body = car->AddComponent<Rigidbody>();
    body->SetMass(150.0f);
    // Leaves yaw as the only free rotation: physics cannot tip the car, and the lean under test is
    // that of the model child, not of the body.
    body->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    auto* capsule = car->AddComponent<CapsuleCollider>();
    capsule->SetDirection(CapsuleCollider::Axis::Z);
    capsule->SetCenter({0, 1.0f, 0});
    eight = car->AddComponent<VantorEightDirectionCarController>();
    eight->carRigidbody = body;
    eight->maxSpeed = 1000.0f;
    tilt = car->AddComponent<VantorCarController>();
    stick = tw.Create("Stick")->AddComponent<HeldStick>();
    eight->joystick = stick;
    eight->boostButton = tw.Create("Boost")->AddComponent<VantorCustomButtonController>();
    eight->boostButtonImage = tw.Create("Gauge")->AddComponent<Image>();
    model = w.CreateObject("BodyParent", &car->transform());
    GameObject* pivot = w.CreateObject("FrontLeftPivot", &model->transform());
    wheel = pivot;
    // One pivot serves as both front wheels, and one streak as both trails below, so a test has a
    // single object to read.
    eight->leftWheel = eight->rightWheel = pivot;
    streak = w.CreateObject("Streak", &model->transform())->AddComponent<TrailRenderer>();
    eight->leftTR = eight->rightTR = streak;
    // One second of silence at 8000 samples a second; looping keeps isPlaying() true for as long
    // as the drift goes on.
    auto drift = std::make_shared<AudioClip>("drift", 1, 8000, std::vector<int16_t>(8000, 0));
    tilt->driftSound = car->AddComponent<AudioSource>();
    tilt->driftSound->clip = drift;
    tilt->driftSound->loop = true;
    tilt->driftSound->playOnAwake = false;
    scheme->eightDirection = eight;
    scheme->turnAndTilt = tilt;
    scheme->bodyParent = model;
    // The match director switches the eight-direction drive on; the choice hands it over.
    eight->CarControllingEnabled = eight->CarMovementEnabled = eight->BoostingEnabled = true;
    // Gives the scheme a frame to apply its choice and pass on the switches before a test looks at
    // them.
    tw.StepFrames(1);
  }
  // Euler angles are read in the range 0 to 360, so a right lean of 8 degrees comes back as 352
  // and a left lean of 7 as plain 7.
  float Lean() const { return model->transform().localEulerAngles().z; }
};

TEST(VantorCarController, FullRightLeansToItsLimitAndLevelsAtOnce) {
  TiltFixture f;
  f.stick->Hold({1, 0});
  f.tw.StepFrames(1);
  // The first frame leans 3 degrees. Two more at that rate would make 9, but the limit of 8 holds
  // it at 352.
  EXPECT_NEAR(f.Lean(), 357.0f, 0.01f);
  f.tw.StepFrames(2);
  EXPECT_NEAR(f.Lean(), 352.0f, 0.01f);
  f.tw.StepFrames(10);
  EXPECT_NEAR(f.Lean(), 352.0f, 0.01f);
  EXPECT_TRUE(f.streak->emitting);
  EXPECT_TRUE(f.tilt->driftSound->isPlaying());
  EXPECT_NEAR(f.wheel->transform().localEulerAngles().y, 40.0f, 0.01f);
  f.stick->Hold({0, 0});
  f.tw.StepFrames(1);
  // A level body may read just above 0 or just below 360. Shifting by 180 and wrapping brings both
  // next to 0: 359.99 becomes -0.01.
  EXPECT_NEAR(std::fmod(f.Lean() + 180.0f, 360.0f) - 180.0f, 0.0f, 0.01f);
  EXPECT_FALSE(f.streak->emitting);
  EXPECT_FALSE(f.tilt->driftSound->isPlaying());
}

TEST(VantorCarController, FullLeftLeansSevenDegrees) {
  TiltFixture f;
  f.stick->Hold({-1, 0});
  // Five frames are enough to reach the left limit, which is one degree less than the right one.
  f.tw.StepFrames(5);
  EXPECT_NEAR(f.Lean(), 7.0f, 0.01f);
}

TEST(VantorCarController, HalfStickTurnsAtHalfRateWithTheBodyLevel) {
  TiltFixture f;
  // This scheme turns snapping on, so it is switched off after the fixture is built to let a
  // part-way reading through.
  f.stick->SetSnapX(false);
  f.stick->Hold({0.5f, 0});
  f.tw.StepFrames(1);
  EXPECT_NEAR(f.body->angularVelocity().y, 1.5f, 1e-3f);
  EXPECT_NEAR(std::fmod(f.Lean() + 180.0f, 360.0f) - 180.0f, 0.0f, 0.01f);
  f.tw.StepFrames(50);  // one second of turning at 1.5 rad/s
  // 1.5 rad is about 85.9 degrees. The frame stepped earlier adds about 1.7 more, which the
  // tolerance of 3 covers.
  EXPECT_NEAR(math::Heading(f.body->rotation()), 1.5f * math::kRad2Deg, 3.0f);
}

TEST(VantorCarController, DriftSoundStartsAboveTenDegreesOfSteering) {
  // Full stick steers the wheels by 40 degrees, so 0.25 gives exactly 10, which must stay silent,
  // and 0.26 gives 10.4, which must not.
  for (auto [reading, drifts] : {std::pair{0.25f, false}, std::pair{0.26f, true}}) {
    TiltFixture f;
    f.stick->SetSnapX(false);
    f.stick->Hold({reading, 0});
    f.tw.StepFrames(1);
    EXPECT_EQ(f.tilt->driftSound->isPlaying(), drifts) << reading;
  }
}

TEST(VantorCarController, AlwaysRollsForwardAtTheSpeedCap) {
  TiltFixture f;
  f.tw.StepFrames(30);
  // Nothing is held on the stick, so after 0.6 s the speed of 20 comes from the drive alone.
  EXPECT_NEAR(glm::length(f.body->velocity()), 20.0f, 0.5f);
  EXPECT_GT(f.body->position().z, 5.0f);
}

TEST(ControlScheme, TurnAndTiltTakesTheDirectorsSwitchesWhileTheOtherDriveRests) {
  TiltFixture f;
  EXPECT_EQ(f.scheme->scheme, ControlScheme::TurnAndTilt);
  EXPECT_FALSE(f.eight->enabled());
  EXPECT_TRUE(f.tilt->enabled());
  EXPECT_TRUE(f.tilt->CarControllingEnabled);
  EXPECT_TRUE(f.stick->SnapX());
  // The director stops the car through the eight-direction drive: the other follows.
  f.eight->StunCar();
  // The scheme passes the switches on as frames run, so the stop needs this step to reach the
  // other drive.
  f.tw.StepFrames(1);
  EXPECT_FALSE(f.tilt->CarControllingEnabled);
  EXPECT_FALSE(f.tilt->CarMovementEnabled);
}

TEST(ControlScheme, StoredAtOnceAndSwitchedBackCleanly) {
  TiltFixture f;
  f.stick->Hold({1, 0});
  // Brings the car to its full right lean with the drift sound playing, so the switch has
  // something to clear up.
  f.tw.StepFrames(3);
  f.scheme->SetScheme(ControlScheme::EightDirection);
  // Read before another frame is stepped: the choice is in the store as soon as SetScheme returns.
  EXPECT_EQ(f.tw.store().GetInt(ControlScheme::CONTROL_SCHEME_SAVE_KEY), 0);
  f.tw.StepFrames(1);
  EXPECT_TRUE(f.eight->enabled());
  EXPECT_FALSE(f.tilt->enabled());
  EXPECT_FALSE(f.tilt->CarControllingEnabled);
  EXPECT_FALSE(f.stick->SnapX());
  // Nothing of the other drive is left leaning or screeching.
  EXPECT_NEAR(std::fmod(f.Lean() + 180.0f, 360.0f) - 180.0f, 0.0f, 0.01f);
  EXPECT_FALSE(f.tilt->driftSound->isPlaying());
}

TEST(ControlScheme, AnythingButTurnAndTiltMeansTheDefaultDrive) {
  // 0 is the eight-direction value itself. 5 and -1 match neither drive and fall back to it, so a
  // bad stored number still leaves the car with a working drive.
  for (int stored : {0, 5, -1}) {
    TiltFixture f(stored);
    EXPECT_EQ(f.scheme->scheme, ControlScheme::EightDirection) << stored;
    EXPECT_TRUE(f.eight->enabled());
  }
}

}  // namespace
}  // namespace vantor::game
