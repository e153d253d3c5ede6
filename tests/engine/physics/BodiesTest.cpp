/*
 * Checks how dynamic, kinematic and body-less colliders move, collide and ignore one another. Each
 * test sets up its own world, as a rule with 0.02 s frames, places shapes, steps frames and then
 * reads transforms, velocities or the contacts logged by ContactRecorder. Kinematic shapes take
 * their pose from the transform and dynamic ones from the simulation; several tests cross that
 * line by writing a transform or switching the mode. A recorder has to be added before the frames
 * it should log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace vantor {
namespace {

using testing::AddBall;
using testing::AddBox;
using testing::ContactRecorder;

// Gravity is off, so the bullet flies straight and its position follows from speed and time alone.
SphereCollider* FireBullet(testing::TestWorld& tw, const Vec3& from, const Vec3& velocity) {
  SphereCollider* bullet = AddBall(tw, "Bullet", from, 0.1f);
  Rigidbody* body = bullet->attachedRigidbody();
  body->SetUseGravity(false);
  body->SetVelocity(velocity);
  return bullet;
}

TEST(FastBodies, BulletAt100NeverPassesThroughACarOrAWall) {
  struct Case {
    const char* target;
    Vec3 size;
    bool kinematicBody;
  };
  // The car has a kinematic Rigidbody and the wall has none, which covers both kinds of target. A
  // step carries the bullet 100 * 0.02 = 2 m, far more than the wall's 0.3 m, so testing the end
  // positions alone could miss it.
  for (const Case& c : {Case{"car", {2, 1, 4}, true}, Case{"wall", {0.3f, 3, 10}, false}}) {
    // Every start offset within one step's travel, so no lucky alignment hides a tunnel.
    for (float offset = 0.0f; offset < 2.0f; offset += 0.25f) {
      testing::TestWorld tw(0.02f);
      Collider* target;
      if (c.kinematicBody) {
        target = AddBox(tw, c.target, {20, 0, 0}, c.size);
        target->gameObject().AddComponent<Rigidbody>()->SetKinematic(true);
      } else {
        target = AddBox(tw, c.target, {20, 0, 0}, c.size);
      }
      auto* log = target->gameObject().AddComponent<ContactRecorder>();
      SphereCollider* bullet = FireBullet(tw, {offset, 0, 0}, {100, 0, 0});
      tw.StepFrames(30);
      ASSERT_EQ(log->collisions.size(), 1u) << c.target << " offset " << offset;
      EXPECT_EQ(log->collisions[0].collider, bullet);
      EXPECT_LT(bullet->transform().position().x, 20.0f) << c.target << " offset " << offset;
    }
  }
}

TEST(KinematicBodies, FollowTheirTransformAndAreHitByDynamicBodies) {
  testing::TestWorld tw(0.02f);
  BoxCollider* car = AddBox(tw, "EnemyCar", {0, 0, 0}, {2, 1, 2});
  auto* carBody = car->gameObject().AddComponent<Rigidbody>();
  carBody->SetKinematic(true);
  auto* carLog = car->gameObject().AddComponent<ContactRecorder>();

  // Driven by its transform, as a navigation agent drives it.
  for (int i = 0; i < 50; ++i) {
    car->transform().Translate({0, 0, 0.1f}, Space::World);
    tw.StepFrames(1);
  }
  EXPECT_NEAR(car->transform().position().z, 5.0f, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 30.0f));
  EXPECT_EQ(hit.collider, car);
  // The car is 2 long, so with its centre at z 5 the near face is at 4: the query sees the moved
  // shape, not the starting one.
  EXPECT_NEAR(hit.point.z, 4.0f, 0.05f);

  SphereCollider* ball = AddBall(tw, "Ball", {0, 0, 12}, 0.5f);
  ball->attachedRigidbody()->SetUseGravity(false);
  ball->attachedRigidbody()->SetVelocity({0, 0, -10});
  auto* ballLog = ball->gameObject().AddComponent<ContactRecorder>();
  tw.StepFrames(60);

  ASSERT_EQ(carLog->collisions.size(), 1u);
  EXPECT_EQ(carLog->collisions[0].collider, ball);
  ASSERT_EQ(ballLog->collisions.size(), 1u);
  // The normal points from the car to the ball, whose recorder this is.
  EXPECT_NEAR(ballLog->collisions[0].GetContact(0).normal.z, 1.0f, 1e-2f);
  EXPECT_GT(ball->transform().position().z, 6.0f);   // bounced off, did not pass
  EXPECT_NEAR(car->transform().position().z, 5.0f, 1e-4f);  // and did not move the car
}

TEST(KinematicBodies, SwitchingToDynamicLetsGravityTakeOver) {
  testing::TestWorld tw(0.02f);
  SphereCollider* car = AddBall(tw, "Car", {0, 5, 0}, 0.5f, true);
  tw.StepFrames(20);
  EXPECT_FLOAT_EQ(car->transform().position().y, 5.0f);
  car->attachedRigidbody()->SetKinematic(false);
  tw.StepFrames(20);
  EXPECT_LT(car->transform().position().y, 4.5f);  // 0.4 s of free fall: about 0.8 down
}

TEST(DynamicBodies, TransformSetDirectlyTeleportsTheBody) {
  testing::TestWorld tw(0.02f);
  AddBox(tw, "Floor", {0, -0.5f, 0}, {100, 1, 100});
  SphereCollider* car = AddBall(tw, "Car", {0, 0.5f, 0}, 0.5f);
  tw.StepFrames(10);
  car->transform().SetPositionAndRotation({30, 0.5f, -20}, math::Euler(0, 90, 0));
  tw.StepFrames(1);
  EXPECT_NEAR(car->transform().position().x, 30.0f, 1e-3f);
  EXPECT_NEAR(car->transform().position().z, -20.0f, 1e-3f);
  // Read from the body, not the transform, to show that the pose reached the simulation.
  EXPECT_NEAR(math::Heading(car->attachedRigidbody()->rotation()), 90.0f, 0.1f);
  std::array<Collider*, 4> hits{};
  // The probe spans y 0.3 to 0.7, above the floor's top at 0, so the car is the one hit.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({30, 0.5f, -20}, 0.2f, hits, kAllLayers), 1);
}

TEST(DynamicBodies, ForcesDragAndFrozenRotation) {
  testing::TestWorld tw(0.02f);
  SphereCollider* a = AddBall(tw, "Pushed", {0, 0, 0}, 0.5f);
  Rigidbody* body = a->attachedRigidbody();
  body->SetUseGravity(false);
  body->SetMass(2.0f);
  // A continuous force of 4 N on 2 kg for one 0.02 s step: 0.04 m/s.
  body->AddForce({4, 0, 0});
  tw.StepFrames(1);
  EXPECT_NEAR(body->velocity().x, 0.04f, 1e-4f);
  body->AddForce({0, 0, 1}, ForceMode::VelocityChange);
  // VelocityChange leaves the mass of 2 out of the sum and shows at once, with no frame in
  // between.
  EXPECT_NEAR(body->velocity().z, 1.0f, 1e-4f);

  body->SetDrag(1.0f);
  body->SetVelocity({10, 0, 0});
  tw.StepFrames(50);  // one second: 10 / (1 + 0.02)^50
  // 1.02^50 is about 2.69, which leaves roughly 3.7 of the 10 m/s.
  EXPECT_NEAR(body->velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.05f);

  body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  body->SetAngularVelocity({0, 5, 0});
  tw.StepFrames(5);
  EXPECT_NEAR(glm::length(body->angularVelocity()), 0.0f, 1e-5f);
}

TEST(IgnoredPairs, NeverCollideEvenWhenIgnoredWhileTouching) {
  testing::TestWorld tw(0.02f);
  SphereCollider* gun = AddBall(tw, "Car", {0, 0, 0}, 1.0f, true);
  SphereCollider* shot = FireBullet(tw, {0, 0, 0}, {20, 0, 0});  // born inside the car
  Physics::IgnoreCollision(gun, shot);
  EXPECT_TRUE(Physics::GetIgnoreCollision(shot, gun));
  auto* log = shot->gameObject().AddComponent<ContactRecorder>();
  tw.StepFrames(10);
  EXPECT_TRUE(log->collisions.empty());
  // 20 m/s for ten 0.02 s steps is 4 m; a push from the overlap with the car would show as a
  // difference.
  EXPECT_NEAR(shot->transform().position().x, 4.0f, 1e-3f);

  // Two boxes resting against each other part at once when told to ignore each other.
  BoxCollider* floor = AddBox(tw, "Floor", {0, -10.5f, 0}, {50, 1, 50});
  SphereCollider* top = AddBall(tw, "Top", {0, -9.5f, 0}, 0.5f);
  tw.StepFrames(30);
  // The ball rests at y -9.5 on the floor's top at -10. Thirty steps of free fall, 0.6 s, then
  // take it about 1.8 down, to -11.3.
  Physics::IgnoreCollision(floor, top);
  tw.StepFrames(30);
  EXPECT_LT(top->transform().position().y, -11.0f);  // fell through the floor
  Physics::IgnoreCollision(floor, top, false);
  EXPECT_FALSE(Physics::GetIgnoreCollision(floor, top));
}

TEST(IgnoredPairs, LayerMatrixByNameStopsContactsButNotQueries) {
  testing::TestWorld tw(0.02f);
  Layers::SetName(10, "Bullet");
  Layers::SetName(11, "Shield");
  BoxCollider* shield = AddBox(tw, "Shield", {5, 0, 0}, {1, 2, 2}, 11);
  auto* log = shield->gameObject().AddComponent<ContactRecorder>();
  Physics::IgnoreLayerCollision("Bullet", "Shield");
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 10));
  SphereCollider* shot = FireBullet(tw, {0, 0, 0}, {10, 0, 0});
  // Set after the collider was made, so an existing shape has to pick up the new layer.
  shot->gameObject().layer = 10;
  tw.StepFrames(60);
  EXPECT_TRUE(log->collisions.empty());
  // Sixty steps carry the shot 12 m; past 8 it has cleared the shield, which ends at 5.5.
  EXPECT_GT(shot->transform().position().x, 8.0f);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, 1u << 11));

  Physics::IgnoreLayerCollision("NoSuchLayer", "Shield");  // reported, changes nothing
  // Layer numbers run from 0 to 31, one for each bit of a mask; 32 is the first outside.
  EXPECT_THROW(Physics::IgnoreLayerCollision(32, 0), std::out_of_range);
}

TEST(BadInput, IsReportedAndNeverBreaksTheWorld) {
  testing::TestWorld tw(0.02f);
  int errors = 0;
  Log::SetListener([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
  AddBox(tw, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  BoxCollider* flat = AddBox(tw, "Flat", {0, 3, 0}, {0, -1, 2});
  EXPECT_GT(flat->size().x, 0.0f);
  SphereCollider* ball = AddBall(tw, "Ball", {0, 1, 0}, -2.0f);
  EXPECT_GT(ball->radius(), 0.0f);
  Rigidbody* body = ball->attachedRigidbody();
  body->SetVelocity({std::nanf(""), 0, 0});
  body->SetMass(0.0f);
  EXPECT_FLOAT_EQ(body->mass(), 1.0f);
  // The world runs 20 frames after being given an infinite position; once a finite one follows,
  // the ball must behave as usual.
  ball->transform().SetPosition({std::numeric_limits<float>::infinity(), 0, 0});
  tw.StepFrames(20);
  ball->transform().SetPosition({0, 1, 0});
  tw.StepFrames(20);
  EXPECT_TRUE(std::isfinite(body->velocity().x));
  EXPECT_NEAR(ball->transform().position().x, 0.0f, 0.1f);
  EXPECT_GE(errors, 4);
}

// A slow frame runs several fixed steps: a kinematic car's move over it is spread
// across them, so what stands in its way is pushed ahead at the car's own speed,
// neither passed through nor flung.
TEST(KinematicBodies, AMoveOverASlowFrameIsSpreadOverItsSteps) {
  for (float frame : {0.02f, 0.3f}) {
    testing::TestWorld tw(frame);
    AddBox(tw, "Floor", {0, -0.5f, 0}, {100, 1, 100});
    BoxCollider* car = AddBox(tw, "EnemyCar", {0, 0.5f, 0}, {2, 1, 2});
    car->gameObject().AddComponent<Rigidbody>()->SetKinematic(true);
    SphereCollider* ball = AddBall(tw, "Player", {0, 0.5f, 1.6f}, 0.5f);
    tw.StepFrames(2);
    const float speed = 10.0f;
    float fastest = 0.0f;
    // Both runs move the car about 6 m: some thirty frames of 0.2 m, or two of 3 m. Were the 3 m
    // taken in one 0.02 s step, the car would move at 150 m/s and could jump right over the ball.
    for (float moved = 0.0f; moved < 6.0f; moved += speed * frame) {
      car->transform().Translate({0, 0, speed * frame}, Space::World);
      tw.StepFrames(1);
      fastest = std::max(fastest, glm::length(ball->attachedRigidbody()->velocity()));
    }
    // Half the car's length plus the ball's radius, 1 + 0.5, puts touching centres 1.5 apart; 1.4
    // leaves room for a slight overlap.
    EXPECT_GT(ball->transform().position().z, car->transform().position().z + 1.4f) << "frame " << frame;
    EXPECT_LT(fastest, 2.0f * speed) << "frame " << frame;
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f) << "frame " << frame;
    // By the end of the frame the body has caught up with the transform, so spreading the move
    // leaves no lag.
    EXPECT_NEAR(car->attachedRigidbody()->position().z, car->transform().position().z, 1e-4f) << "frame " << frame;
  }
}

}  // namespace
}  // namespace vantor
