/*
 * Runs the authored scene to check that a car body is dressed, wired into the drive, hidden on
 * death and followed by the camera. The stored choices of the first car flow through the match
 * start into the created body, whose AutoInGameObjectAssing hands its parts to the drive, the
 * player entity and the die effect. The fixture must save those choices before StartMatch, since
 * the tests read the body that the start creates.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "game/car/AutoInGameObjectAssing.h"
#include "game/car/AutoMeshRendererAssing.h"
#include "game/car/VantorDieEffect.h"
#include "game/car/VantorEightDirectionCarController.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/controls/ZekVariableJoystick.h"
#include "game/director/MasterManager.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/economy/VantorCar.h"
#include "game/scene/GameScene.h"
#include "game/scene/SceneContent.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

// The authored scene with the first car's paint 2 and smoke 1 stored as chosen.
struct MatchFixture {
  testing::TestWorld tw{1.0f / 60.0f};
  MatchFixture() {
    BuildGameScene(tw.world());
    tw.StepFrames(2);  // the profile loads the records
    VantorCar& car = FirstCar();
    // Neither index is 0, so taking the first entry of the catalogue is not the same as honouring
    // the stored choice.
    car.SaveMaterialIndex(2);
    car.SaveSmokeIndex(1);
  }
  VantorCar& FirstCar() { return *MasterPlayerManager::Instance->vantorCars[0]; }
  const CarCatalogue& catalogue() { return tw.world().FindObjectOfType<SceneContent>(true)->catalogue; }
  GameObject& car() { return *tw.world().Find("PlayerCar"); }
  VantorEightDirectionCarController& drive() { return *car().GetComponent<VantorEightDirectionCarController>(); }
  // This is the body driven in the match. The garage shows another one, held by
  // MasterPlayerManager, which exists before any match starts.
  GameObject* body() { return MasterManager::Instance->createdCarBody.get(); }
  void StartMatch() {
    MasterManager::Instance->StartGame();
    // The body is created in the course of the start, so time has to pass before it and its wiring
    // are read.
    tw.StepSeconds(1.4f);
  }
};

TEST(CarBody, TheMatchBodyWearsItsStoredPaintAndSmokeAndWiresItselfIn) {
  MatchFixture f;
  f.StartMatch();
  ASSERT_NE(f.body(), nullptr);
  auto* wiring = f.body()->GetComponent<AutoInGameObjectAssing>();
  ASSERT_NE(wiring, nullptr);
  EXPECT_EQ(wiring->carMeshRenderer->material().color(), f.catalogue().paintColors[2]);
  EXPECT_EQ(wiring->leftWheelEffect->main.startColor, f.catalogue().smokeColors[1]);
  EXPECT_EQ(wiring->rightWheelEffect->main.startColor, f.catalogue().smokeColors[1]);

  VantorEightDirectionCarController& drive = f.drive();
  EXPECT_EQ(drive.leftWheel.get(), wiring->frontLeftWheel);
  EXPECT_EQ(drive.rightWheelChild.get(), wiring->frontRightWheelChild);
  EXPECT_EQ(drive.leftRearWheel.get(), wiring->rearLeftWheel);
  EXPECT_EQ(drive.rightTrail.get(), wiring->rightWheelEffect);
  EXPECT_EQ(drive.leftTR.get(), wiring->leftTR);
  EXPECT_TRUE(drive.emissionL);
  // Speed, engine sound, health and armor must come from the car's own record, not from defaults
  // on the drive or the entity.
  EXPECT_EQ(drive.maxSpeed, f.FirstCar().maxSpeed);
  EXPECT_EQ(drive.EngineSoundIndex, f.FirstCar().carEngineSoundIndex);
  EXPECT_FLOAT_EQ(drive.currentBoost, 100.0f);
  EXPECT_FLOAT_EQ(wiring->playerEntity->currentHealth, f.FirstCar().maxHealth);
  EXPECT_FLOAT_EQ(wiring->playerEntity->currentArmor, f.FirstCar().maxArmor);
  // The outline material is this body's own copy, not the shared paint.
  EXPECT_NE(wiring->playerEntity->carMaterial, MasterManager::Instance->carMaterials[2]);
  // The entity and the renderer hold the same material, so what the entity changes on it shows on
  // this body.
  EXPECT_EQ(wiring->playerEntity->carMaterial, wiring->carMeshRenderer->sharedMaterial());
  EXPECT_EQ(f.car().GetComponent<VantorDieEffect>()->carGameObject.get(), f.body());
  EXPECT_TRUE(f.car().GetComponent<CapsuleCollider>()->enabled());
}

TEST(CarBody, ABodyWithoutStreaksLeavesTheDrivesStreaks) {
  MatchFixture f;
  f.StartMatch();
  TrailRenderer* streak = f.drive().leftTR.get();
  // Without this check the comparison at the end could pass with two null pointers.
  ASSERT_NE(streak, nullptr);
  GameObject* bare = f.tw.world().CreateObject("BareBody", &f.car().transform());
  auto* wiring = bare->AddComponent<AutoInGameObjectAssing>();
  // Only the car record is set; the wheel and streak fields stay unassigned. Wiring must skip a
  // missing streak instead of overwriting the one the drive already has.
  wiring->carData = &f.FirstCar();
  f.tw.StepFrames(1);
  EXPECT_EQ(f.drive().leftTR.get(), streak);
}

TEST(CarBody, TheWreckHidesTheBodyAtOnceAndExplodesAMomentLater) {
  MatchFixture f;
  f.StartMatch();
  f.tw.StepSeconds(0.5f);
  GameObject* body = f.body();
  auto* wreck = f.car().GetComponent<VantorDieEffect>();
  // Taken before the death, because the explosion has to appear where the car was when it died.
  const Vec3 lastPosition = f.car().transform().position();
  MasterManager::Instance->PlayerIsDead(false);
  // No frame is stepped between the death and these checks, so hiding the body and switching off
  // its collider must happen inside the call itself.
  EXPECT_FALSE(body->activeSelf());
  EXPECT_FALSE(wreck->carCollider->enabled());
  EXPECT_FALSE(wreck->cubeExplosionParticleSystem->isPlaying());
  f.tw.StepSeconds(0.03f);
  // The explosion's delay is bracketed: still silent after 0.03 seconds, playing by 0.07.
  EXPECT_FALSE(wreck->cubeExplosionParticleSystem->isPlaying());
  f.tw.StepSeconds(0.04f);
  EXPECT_TRUE(wreck->cubeExplosionParticleSystem->isPlaying());
  EXPECT_LT(glm::distance(wreck->cubeExplosionParticleSystem->transform().position(), lastPosition), 0.01f);
}

TEST(CarBody, TheMatchDrivesWithTheKeyboardAndTheCameraFollows) {
  MatchFixture f;
  f.StartMatch();
  f.tw.StepSeconds(0.6f);  // the spawn hold ends and the stick is switched on
  Camera* camera = MasterManager::Instance->gameCameraNormal;
  const Vec3 start = f.car().transform().position();
  Input::QueueKey(Key::D, true);
  f.tw.StepSeconds(2.0f);
  Input::QueueKey(Key::D, false);
  const Vec3 end = f.car().transform().position();
  // More than 20 units in two seconds is an average above 10 units per second, pulling away from
  // rest included.
  EXPECT_GT(end.x - start.x, 20.0f);  // stick right drives along +X
  // Headings count from +Z, so 90 degrees is +X, the direction the D key steers to.
  EXPECT_NEAR(math::Heading(f.car().transform().rotation()), 90.0f, 3.0f);
  const Vec3 behind = camera->transform().position() - end;
  EXPECT_GT(behind.y, 15.0f);   // above
  EXPECT_LT(behind.z, -18.0f);  // behind along -Z, whatever the car's heading
  // The camera looks within about 8 degrees of the car (the cosine of 8.1 degrees is 0.99), which
  // leaves room for it to lag while the car moves.
  EXPECT_GT(glm::dot(camera->transform().forward(), glm::normalize(end - camera->transform().position())), 0.99f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 70.0f);
}

TEST(CarBody, TheGarageBodyTurnsItsWheels) {
  MatchFixture f;
  // No match is started here: the garage body is already there once the fixture has loaded the
  // profile.
  GameObject* display = MasterPlayerManager::Instance->createdCarBody.get();
  ASSERT_NE(display, nullptr);
  auto* look = display->GetComponent<AutoMeshRendererAssing>();
  ASSERT_NE(look, nullptr);
  const Quat before = look->mRearLeftWheelTransform->transform().localRotation();
  f.tw.SetFrameTime(1.0f / 12.0f);  // a quarter turn at three turns a second
  f.tw.StepFrames(1);
  const Quat after = look->mRearLeftWheelTransform->transform().localRotation();
  // One frame of 1/12 second at three turns a second is a quarter turn. A frame of a whole turn
  // would bring the wheel back to where it began and show no angle at all.
  EXPECT_NEAR(math::Angle(before, after), 90.0f, 0.5f);
}

}  // namespace
}  // namespace vantor::game
