// The first seconds of a match from the player's spawn point, in both drives:
// nothing stands in the car's way.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/car/ControlScheme.h"
#include "tests/game/GameFixture.h"

namespace vantor::game {
namespace {

struct SpawnRun : GameFixture {
  explicit SpawnRun(int scheme) : GameFixture(0) {
    tw.StepFrames(2);
    tw.world().FindObjectOfType<ControlScheme>()->SetScheme(scheme);
    director().StartGame();
    tw.StepSeconds(1.4f);
  }
  ~SpawnRun() { Input::SetControllerAxes(Vec2(0.0f)); }
  Transform& car() { return director().playerGameObject->transform(); }
  Vec3 spawn() { return director().playerSpawnPosition; }
};

// With no input the car rolls straight ahead at its fixed speed: through its first
// 2 s of driving it covers at least 5 units in every half second, never stopped.
TEST(SpawnRun, TheTurnAndTiltCarRollsFreelyFromTheSpawnPoint) {
  SpawnRun f(ControlScheme::TurnAndTilt);
  for (int frame = 0; frame < 120 && glm::distance(f.car().position(), f.spawn()) < 0.01f; ++frame)
    f.tw.StepFrames(1);  // the hold on the spawn point ends
  Vec3 last = f.car().position();
  for (int half = 1; half <= 4; ++half) {
    f.tw.StepSeconds(0.5f);
    const Vec3 now = f.car().position();
    EXPECT_GE(glm::distance(now, last), 5.0f) << "from " << last.z << " in half second " << half;
    last = now;
  }
}

// With the stick held in any of the eight directions the car leaves the spawn point.
TEST(SpawnRun, TheEightDirectionCarLeavesTheSpawnPointWhereverTheStickIsHeld) {
  SpawnRun f(ControlScheme::EightDirection);
  Rigidbody* body = f.director().playerGameObject->GetComponent<Rigidbody>();
  for (int bearing = 0; bearing < 360; bearing += 45) {
    body->SetPosition(f.spawn());
    f.car().SetRotation(Quat(1, 0, 0, 0));
    body->SetVelocity(Vec3(0.0f));
    const float a = glm::radians(static_cast<float>(bearing));
    Input::SetControllerAxes({std::sin(a), std::cos(a)});
    f.tw.StepSeconds(2.0f);
    Input::SetControllerAxes(Vec2(0.0f));
    EXPECT_GE(glm::distance(f.car().position(), f.spawn()), 5.0f) << "stick toward " << bearing << " degrees";
  }
}

}  // namespace
}  // namespace vantor::game
