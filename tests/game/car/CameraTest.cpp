/*
 * Checks the camera effects (field of view changes and shakes) and the simple follow controller.
 * CamShake works on the virtual camera's lens and noise, and the live camera then takes the
 * result, so the tests compare the two cameras. The fixture's 0.05 second frames make progress
 * countable in frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/car/CamShake.h"
#include "game/car/GameCameraController.h"
#include "game/car/VirtualFollowCamera.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

struct CameraFixture {
  testing::TestWorld tw{0.05f};
  GameObject* player = tw.Create("Player");
  Camera* live = tw.Create("Camera")->AddComponent<Camera>();
  VirtualFollowCamera* virtualCamera = nullptr;
  CamShake* shake = nullptr;
  CameraFixture() {
    player->tag = "Player";
    GameObject* rig = tw.Create("Virtual");
    virtualCamera = rig->AddComponent<VirtualFollowCamera>();
    virtualCamera->follow = &player->transform();
    virtualCamera->liveCamera = live;
    shake = rig->AddComponent<CamShake>();
    tw.StepFrames(1);
  }
  float fov() const { return virtualCamera->lens.fieldOfView; }
};

TEST(CamShake, ASecondFovChangeStartsFromWhereTheFirstGot) {
  CameraFixture f;
  EXPECT_EQ(CamShake::instance, f.shake);
  f.shake->Fov80();
  f.tw.StepSeconds(0.1f);
  const float reached = f.fov();
  EXPECT_GT(reached, 70.0f);
  EXPECT_LT(reached, 80.0f);
  f.shake->Fov70();
  float highest = reached;
  for (int i = 0; i < 4; ++i) {
    f.tw.StepFrames(1);
    highest = std::max(highest, f.fov());
  }
  // Four frames of the way back never rise above the value reached, and the fifth must land on
  // exactly 70.
  EXPECT_EQ(highest, reached);  // the first routine no longer pulls toward 80
  f.tw.StepFrames(1);
  EXPECT_EQ(f.fov(), 70.0f);
  f.tw.StepFrames(1);
  EXPECT_EQ(f.live->fieldOfView, 70.0f);
}

TEST(CamShake, AShakeStopsAtOnceWhenItsTimeIsUp) {
  CameraFixture f;
  // A quarter second is exact in binary, so four frames add up to exactly the one-second shake:
  // after three it still runs at full gain, after the fourth it is off.
  f.tw.SetFrameTime(0.25f);
  f.shake->Shake(1.5f, 1.0f);
  f.tw.StepFrames(3);
  EXPECT_EQ(f.shake->channelPerlin->amplitudeGain, 1.5f);
  const Vec3 shaken = f.live->transform().position();
  EXPECT_GT(glm::distance(shaken, f.virtualCamera->transform().position()), 0.0f);
  f.tw.StepFrames(1);
  EXPECT_EQ(f.shake->channelPerlin->amplitudeGain, 0.0f);
  f.tw.StepFrames(1);
  EXPECT_EQ(f.live->transform().position(), f.virtualCamera->transform().position());
}

TEST(GameCameraController, FollowsOnlyWhenSwitchedOn) {
  CameraFixture f;
  auto* controller = f.live->gameObject().AddComponent<GameCameraController>();
  f.virtualCamera->liveCamera = nullptr;  // this camera is moved by the controller alone
  f.tw.StepFrames(1);
  // Nobody assigned this target; the controller has to find the player itself.
  EXPECT_EQ(controller->target, &f.player->transform());
  f.live->transform().SetPosition({5, 5, 5});
  f.player->transform().SetPosition({100, 0, 0});
  f.tw.StepFrames(3);
  EXPECT_EQ(f.live->transform().position(), Vec3(5, 5, 5));
  controller->CameraFollowEnabled = true;
  f.tw.StepFrames(1);
  const Vec3 goal = Vec3(100, 0, 0) + controller->offset;
  // One frame covers 0.125 * 0.05 = 0.00625 of the remaining way, so a gap of 100 units closes by
  // 0.625.
  const Vec3 expected = Vec3(5, 5, 5) + (goal - Vec3(5, 5, 5)) * (0.125f * 0.05f);
  EXPECT_LT(glm::distance(f.live->transform().position(), expected), 1e-3f);
  // A dot product above 0.9999 means looking within about 0.8 degrees of the player, measured from
  // the new position.
  EXPECT_GT(glm::dot(f.live->transform().forward(), glm::normalize(Vec3(100, 0, 0) - expected)), 0.9999f);
}

}  // namespace
}  // namespace vantor::game
