/*
 * Tests the eight-direction drive on the car that BuildPlayerCar makes: steering, speed, boost
 * gauge, wheels, smoke, stun and sliding past obstacles. DriveFixture lets a test set the stick
 * and the button by hand and steps the world at 0.02 s a frame. A frame reads the button and the
 * next physics step acts on it, so a boost takes two frames to show. Runs that are compared with
 * each other get a fresh fixture each, so speed, heading and gauge start out the same.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "game/car/VantorEightDirectionCarController.h"
#include "game/controls/VantorCustomButtonController.h"
#include "game/controls/ZekVariableJoystick.h"
#include "game/content/DataFile.h"
#include "game/economy/CarCatalogue.h"
#include "game/scene/ArenaLayout.h"
#include "game/scene/CarModels.h"
#include "game/scene/GameAudio.h"
#include "game/scene/GameScene.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

// A stick whose reading the test sets directly.
class HeldStick : public ZekVariableJoystick {
 public:
  void Hold(Vec2 reading) { input = reading; }
};

// The player car as the game builds it, released as a match releases it, on a
// flat ground, wearing the first catalogue car's match body and figures.
struct DriveFixture {
  // The frame time enters the expected numbers: ten frames of refill at 7 per second are 10 * 0.02
  // * 7 = 1.4 units.
  testing::TestWorld tw{0.02f};
  CarCatalogue catalogue = LoadCarCatalogue(AssetsDir() + "/catalogue.json");
  Rigidbody* body = nullptr;
  VantorEightDirectionCarController* drive = nullptr;
  HeldStick* stick = nullptr;
  VantorCustomButtonController* button = nullptr;
  Image* gauge = nullptr;
  GameObject* leftPivot = nullptr;
  GameObject* rightPivot = nullptr;
  ParticleSystem* smoke = nullptr;
  TrailRenderer* streak = nullptr;

  DriveFixture() {
    World& w = tw.world();
    NameGameLayers();
    GameObject* ground = tw.Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    GameObject* car = BuildPlayerCar(w, ArenaLayout{}, GameAudioGroups{});  // spawns at the origin
    body = car->GetComponent<Rigidbody>();
    drive = car->GetComponent<VantorEightDirectionCarController>();
    stick = tw.Create("Stick")->AddComponent<HeldStick>();
    button = tw.Create("Boost")->AddComponent<VantorCustomButtonController>();
    gauge = tw.Create("Gauge")->AddComponent<Image>();
    drive->joystick = stick;
    drive->boostButton = button;
    drive->boostButtonImage = gauge;
    CarCatalogueEntry& first = catalogue.cars[0];
    const CarMeshes meshes = BuildCarMeshes(first.look);
    const auto paint = Material::Create(ShaderKind::Lit, catalogue.paintColors[0]);
    Instantiate(Prefab{"Body", [&](World& world) { return BuildMatchCarBody(world, "Body", meshes, paint, first.record); }},
                car->transform().Find("BodyParent"));
    // Read only after the body is in place, because the tests watch the wheels, smoke and streak
    // of this body.
    leftPivot = drive->leftWheel.get();
    rightPivot = drive->rightWheel.get();
    smoke = drive->leftTrail.get();
    streak = drive->leftTR.get();
    // Forces and contacts do not move a kinematic body, so it is released before the drive is
    // switched on.
    body->SetKinematic(false);
    drive->CarControllingEnabled = drive->CarMovementEnabled = drive->BoostingEnabled = true;
    tw.StepFrames(1);
  }
  float Heading() const { return math::Heading(body->rotation()); }
  float Speed() const { return glm::length(body->velocity()); }
  // What the stick asks for: the catalogue's speed is per physics step.
  float DrivingSpeed() const { return drive->maxSpeed * Time::fixedDeltaTime; }
  // Turns the 0 to 360 reading into a signed angle, so that 320 counts as -40 and std::abs treats
  // left and right alike.
  float LocalYaw(GameObject* pivot) const {
    return VantorEightDirectionCarController::NormalizeAngle(pivot->transform().localEulerAngles().y);
  }
};

TEST(VantorEightDirectionCarController, StickDownTurnsTheCarAboutWithoutReversing) {
  DriveFixture f;
  f.stick->Hold({0, -1});
  float leastForward = 0.0f;
  for (int i = 0; i < 200; ++i) {
    f.tw.StepFrames(1);
    const Vec3 forward = f.body->rotation() * math::kForward;
    // Velocity along the nose is negative when the car rolls backwards. The lowest value of all
    // 200 frames is kept, so a short reversal in the middle of the turn is caught too.
    leastForward = std::min(leastForward, glm::dot(f.body->velocity(), forward));
  }
  EXPECT_GT(leastForward, -0.5f);  // always driving along its nose
  EXPECT_NEAR(f.Heading(), 180.0f, 1.0f);
  // The heading alone would also fit a car that turned on the spot; this shows it driving back
  // along -Z at most of the speed asked for.
  EXPECT_LT(f.body->velocity().z, -0.8f * f.DrivingSpeed());
  EXPECT_NEAR(f.drive->currentSpeed, f.Speed(), 1e-3f);
}

TEST(VantorEightDirectionCarController, AnyDeflectionAsksForTheSameSpeed) {
  float speeds[2], asked = 0.0f;
  // A slight touch and a full push, both to the right. The stick gives only a direction, so both
  // runs must end with the same heading and speed.
  const float deflections[2] = {0.08f, 1.0f};
  for (int i = 0; i < 2; ++i) {
    DriveFixture f;
    f.stick->Hold({deflections[i], 0});
    f.tw.StepSeconds(3.0f);
    speeds[i] = f.Speed();
    asked = f.DrivingSpeed();
    EXPECT_NEAR(f.Heading(), 90.0f, 1.0f);
  }
  EXPECT_NEAR(speeds[0], speeds[1], 0.01f);
  // Two equal speeds could also both be close to zero, so one of them is held against the speed
  // asked for.
  EXPECT_GT(speeds[0], 0.85f * asked);  // near the speed asked for
}

TEST(VantorEightDirectionCarController, ReleasingTheStickLetsTheCarCoast) {
  DriveFixture f;
  f.stick->Hold({0, 1});
  f.tw.StepSeconds(2.0f);
  const float driving = f.Speed();
  f.stick->Hold({0, 0});
  f.tw.StepSeconds(0.5f);
  EXPECT_LT(f.Speed(), driving);
  // Half a second without input slows the car but leaves it more than half its speed, so letting
  // go does not act as a brake.
  EXPECT_GT(f.Speed(), 0.5f * driving);
  EXPECT_EQ(f.drive->inputDirection, Vec2(0.0f));
}

TEST(VantorEightDirectionCarController, FullGaugeLastsOneSecondThenLocksUntilPastTwenty) {
  DriveFixture f;
  f.stick->Hold({0, 1});
  f.button->ButtonIsHolding = true;
  f.tw.StepFrames(2);  // the frame reads the button, the next physics step boosts
  EXPECT_TRUE(f.drive->isBoosting);
  EXPECT_TRUE(f.drive->isTrailColorSet);
  EXPECT_EQ(f.streak->startColor, Color(0, 1, 1, 1));
  EXPECT_EQ(f.streak->startWidth, 0.3f);
  // Steps until `done`, returning the game time it took.
  auto timeUntil = [&f](auto done) {
    // Measures game time, not real time, and gives up after 5 s, so a condition that is not met
    // fails the comparison instead of looping forever.
    const float start = Time::time;
    while (!done() && Time::time - start < 5.0f) f.tw.StepFrames(1);
    return Time::time - start;
  };
  EXPECT_NEAR(timeUntil([&f] { return f.drive->disableBoost; }), 1.0f, 0.05f);
  // The gauge is as good as empty when the lock goes on, so the refill timed below starts from
  // about zero.
  EXPECT_LT(f.drive->currentBoost, 1.0f);
  f.tw.StepFrames(1);
  EXPECT_EQ(f.drive->boostStrength, 0.0f);
  EXPECT_EQ(f.streak->startColor, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(f.streak->startWidth, 0.15f);
  // Still held: nothing until the refill passes 20, though the gauge shows a partial fill.
  float strongest = 0.0f, fullest = 0.0f;
  // Keeps the highest strength and fill seen on the way, so even one boosted step during the lock
  // would show up.
  const float locked = timeUntil([&] {
    strongest = std::max(strongest, f.drive->boostStrength);
    fullest = std::max(fullest, f.gauge->fillAmount);
    return !f.drive->disableBoost;
  });
  // At 7 units a second the gauge needs 20 / 7, about 2.86 s, to climb back to 20.
  EXPECT_NEAR(locked, 20.0f / 7.0f, 0.05f);
  EXPECT_EQ(strongest, 0.0f);
  // The gauge reaches about 20 of 100 before it unlocks, a fill near 0.2, so passing 0.15 shows
  // that the image keeps up during the lock.
  EXPECT_GT(fullest, 0.15f);
  // The button has been held all along, so boosting resumes without a new press.
  f.tw.StepFrames(2);
  EXPECT_GT(f.drive->boostStrength, 0.0f);
}

TEST(VantorEightDirectionCarController, BoostPushesTheCarPastItsDrivingSpeed) {
  DriveFixture f;
  f.stick->Hold({0, 1});
  f.tw.StepSeconds(3.0f);
  const float cruising = f.Speed();
  f.button->ButtonIsHolding = true;
  // Stays within the one second a full gauge lasts, so the speed is read while the boost is still
  // pushing.
  f.tw.StepSeconds(0.9f);
  EXPECT_GT(f.Speed(), cruising + 5.0f);
}

// A situation in which holding the button must not boost, with the gauge value expected after the
// given number of steps.
struct GaugeCase {
  const char* what;
  float threshold, startBoost;
  bool boostingEnabled, buttonLive;
  int steps;
  float expected;
};

TEST(VantorEightDirectionCarController, GaugeWhenBoostCannotRun) {
  // In the first case 1.4 units are added to 8, and 9.4 is still under the threshold of 10, so the
  // boost cannot start partway through.
  const GaugeCase cases[] = {
      {"below the threshold the held button refills", 10.0f, 8.0f, true, true, 10, 8.0f + 10 * 0.02f * 7.0f},
      {"boosting switched off: neither drains nor refills", 0.0f, 60.0f, false, true, 25, 60.0f},
      {"button not live: neither drains nor refills", 0.0f, 60.0f, true, false, 25, 60.0f},
  };
  for (const GaugeCase& c : cases) {
    DriveFixture f;
    f.drive->boostThreshold = c.threshold;
    f.drive->currentBoost = c.startBoost;
    f.drive->BoostingEnabled = c.boostingEnabled;
    f.button->isControl = c.buttonLive;
    f.button->ButtonIsHolding = true;
    f.tw.StepFrames(1);  // the frame reads the held button
    // The frame above may already have moved the gauge, so the start value is set again and the
    // steps count from an exact number.
    f.drive->currentBoost = c.startBoost;
    f.tw.StepFrames(c.steps);
    EXPECT_NEAR(f.drive->currentBoost, c.expected, 1e-4f) << c.what;
    EXPECT_EQ(f.drive->boostStrength, 0.0f) << c.what;
  }
}

TEST(VantorEightDirectionCarController, GaugeImageShowsTheBoostOutOfAHundred) {
  DriveFixture f;
  EXPECT_FLOAT_EQ(f.gauge->fillAmount, 1.0f);  // the first frame fills the gauge
  // The fill is taken out of a fixed 100, not out of maxBoost: 40 shows as 0.4, where 40 / 50
  // would give 0.8.
  f.drive->maxBoost = 50.0f;
  f.drive->currentBoost = 40.0f;
  f.drive->CarControllingEnabled = false;  // shown even while the car is off
  f.tw.StepFrames(1);
  EXPECT_FLOAT_EQ(f.gauge->fillAmount, 0.4f);
}

TEST(VantorEightDirectionCarController, FrontWheelsSteerWithinFortyDegreesAndSwingBack) {
  DriveFixture f;
  f.stick->Hold({-1, 0});  // hard left from +Z: the wheels would turn 90 degrees
  // The car itself turns toward the stick, which leaves less and less angle for the wheels, so the
  // widest yaw of the run is kept instead of the last one.
  float widest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    f.tw.StepFrames(1);
    for (GameObject* pivot : {f.leftPivot, f.rightPivot}) widest = std::max(widest, std::abs(f.LocalYaw(pivot)));
  }
  EXPECT_NEAR(widest, 40.0f, 1e-3f);  // reached the lock and held there
  f.stick->Hold({0, 0});
  f.tw.StepSeconds(1.0f);
  EXPECT_NEAR(f.LocalYaw(f.leftPivot), 0.0f, 1.0f);
  EXPECT_NEAR(f.LocalYaw(f.rightPivot), 0.0f, 1.0f);
}

TEST(VantorEightDirectionCarController, WheelSmokeFollowsSpeedUpToAHundred) {
  DriveFixture f;
  f.tw.StepFrames(2);
  EXPECT_NEAR(f.smoke->emission.rateOverTime, 0.0f, 0.01f);
  f.stick->Hold({0, 1});
  f.tw.StepSeconds(0.2f);
  // The rate is five times the speed until it meets the cap of 100 at speed 20; 0.2 s after the
  // start the car is still below that.
  EXPECT_NEAR(f.smoke->emission.rateOverTime, 5.0f * f.Speed(), 2.0f);
  f.tw.StepSeconds(2.0f);
  EXPECT_EQ(f.smoke->emission.rateOverTime, 100.0f);
}

TEST(VantorEightDirectionCarController, SpunWheelsRollForwardEvenSlidingBack) {
  DriveFixture f;
  // With the drive off, nothing pushes the car forward against the backward velocity set by hand.
  f.drive->CarMovementEnabled = false;
  f.body->SetVelocity({0, 0, -10});
  const Quat before = f.drive->leftWheelChild->transform().localRotation();
  f.tw.StepFrames(1);
  // The new rotation times the inverse of the old one is the turn made in this single frame.
  // Applied to the up vector, it shows which way the top of the wheel moved.
  const Vec3 spunForward = f.drive->leftWheelChild->transform().localRotation() * glm::inverse(before) * math::kUp;
  EXPECT_GT(spunForward.z, 0.0f);  // the top of the wheel turns toward the nose
}

TEST(VantorEightDirectionCarController, StunStopsTheCarAndDeathClearsTheControls) {
  DriveFixture f;
  f.stick->Hold({0, 1});
  f.button->ButtonIsHolding = true;
  f.tw.StepSeconds(0.5f);
  f.drive->StunCar();
  // No frame is stepped after StunCar or CarDied, so the stop, the released button and the centred
  // stick must all be done inside the calls.
  EXPECT_EQ(f.body->velocity(), Vec3(0.0f));
  EXPECT_FALSE(f.drive->CarControllingEnabled || f.drive->CarMovementEnabled || f.drive->BoostingEnabled);
  f.drive->CarDied();
  EXPECT_FALSE(f.button->ButtonIsHolding);
  EXPECT_FALSE(f.drive->isBoosting);
  EXPECT_EQ(f.stick->Direction(), Vec2(0.0f));
}

TEST(VantorEightDirectionCarController, AngleHelpers) {
  // Angles are wrapped before they are clamped: 350 becomes -10 and stays, 300 becomes -60 and
  // stops at -40. Limits are wrapped as well: 320 counts as -40, so 20 lies inside the last range.
  struct Case {
    float angle, min, max, clamped;
  } cases[] = {{350, -40, 40, -10}, {300, -40, 40, -40}, {45, -40, 40, 40}, {-400, -40, 40, -40}, {20, 320, 40, 20}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(VantorEightDirectionCarController::ClampAngle(c.angle, c.min, c.max), c.clamped);
  // 540 - 360 = 180 is kept as positive 180, the upper end of the range, and -190 + 360 = 170.
  EXPECT_FLOAT_EQ(VantorEightDirectionCarController::NormalizeAngle(540.0f), 180.0f);
  EXPECT_FLOAT_EQ(VantorEightDirectionCarController::NormalizeAngle(-190.0f), 170.0f);
}

// What the car meets on its way: it slides past, stays on the ground and upright.
struct ObstacleCase {
  const char* what;
  Vec2 stick;
  std::function<void(DriveFixture&)> place;
  // Gets the car's position after 5 s of driving with the boost button held.
  std::function<void(const Vec3& end)> check;
};

TEST(VantorEightDirectionCarController, SlidesAlongWallsAndCarsWithoutClimbingOrTipping) {
  const ObstacleCase cases[] = {
      {"a wall met at 45 degrees", {1, 1},
       [](DriveFixture& f) {
         GameObject* wall = f.tw.Create("Wall");
         wall->transform().SetPosition({12, 3, 0});
         wall->AddComponent<BoxCollider>()->SetSize({2, 6, 400});
       },
       [](const Vec3& end) {
         // The wall is 2 thick around x = 12, so its near face is at 11, and the car's centre has
         // to stay at least 0.9 short of that.
         EXPECT_LT(end.x, 11.0f - 0.9f);  // never through the wall
         EXPECT_GT(end.z, 60.0f);         // kept going along it
       }},
      {"a heavier car parked a little off the line", {0, 1},
       [](DriveFixture& f) {
         GameObject* other = f.tw.Create("OtherCar");
         // With its radius of 1 the parked car reaches in to x = 0.2, so a car driving along x = 0
         // meets it off centre and has to slip past its side.
         other->transform().SetPosition({1.2f, 0, 25});
         auto* body = other->AddComponent<Rigidbody>();
         body->SetMass(1500.0f);
         body->SetConstraints(RigidbodyConstraints::FreezeRotation);
         auto* capsule = other->AddComponent<CapsuleCollider>();
         capsule->SetDirection(CapsuleCollider::Axis::Z);
         capsule->SetRadius(1.0f);
         capsule->SetHeight(4.2f);
         capsule->SetCenter({0, 1.0f, 0});
       },
       [](const Vec3& end) { EXPECT_GT(end.z, 60.0f); }},  // past it
  };
  for (const ObstacleCase& c : cases) {
    DriveFixture f;
    c.place(f);
    f.stick->Hold(c.stick);
    f.button->ButtonIsHolding = true;
    float highest = 0.0f, leastUp = 1.0f;
    for (int i = 0; i < 250; ++i) {
      f.tw.StepFrames(1);
      // Height and tilt are followed through every frame, because a short hop or roll on contact
      // could be over by the end of the run.
      highest = std::max(highest, f.body->position().y);
      leastUp = std::min(leastUp, (f.body->rotation() * math::kUp).y);
    }
    SCOPED_TRACE(c.what);
    c.check(f.body->position());
    EXPECT_LT(highest, 0.3f);
    // The y part of the body's up vector is 1 when upright; 0.999 allows a tilt of about 2.5
    // degrees.
    EXPECT_GT(leastUp, 0.999f);
  }
}

}  // namespace
}  // namespace vantor::game
