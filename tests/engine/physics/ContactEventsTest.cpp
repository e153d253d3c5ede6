#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace vantor {
namespace {

using testing::AddBall;
using testing::AddBox;
using testing::ContactRecorder;

TEST(ContactEvents, DroppedBallEntersOnceWithPointAndNormalForBothSides) {
  testing::TestWorld tw(0.02f);
  BoxCollider* floor = AddBox(tw, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  SphereCollider* ball = AddBall(tw, "Ball", {0, 2, 0}, 0.5f);
  auto* ballLog = ball->gameObject().AddComponent<ContactRecorder>();
  auto* floorLog = floor->gameObject().AddComponent<ContactRecorder>();

  tw.StepSeconds(3.0f);  // falls, bounces a little and comes to rest

  ASSERT_EQ(ballLog->collisions.size(), 1u);
  ASSERT_EQ(floorLog->collisions.size(), 1u);
  const Collision& hit = ballLog->collisions[0];
  EXPECT_EQ(hit.collider, floor);
  EXPECT_EQ(hit.gameObject, &floor->gameObject());
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_GE(hit.contactCount, 1);
  EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.1f);
  EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);  // away from the floor, toward the ball
  EXPECT_GT(hit.relativeVelocity.y, 3.0f);              // the floor rises toward a falling ball

  const Collision& seenByFloor = floorLog->collisions[0];
  EXPECT_EQ(seenByFloor.collider, ball);
  EXPECT_EQ(seenByFloor.rigidbody, ball->attachedRigidbody());
  EXPECT_NEAR(seenByFloor.GetContact(0).normal.y, -1.0f, 1e-3f);
  EXPECT_TRUE(ballLog->triggers.empty());

  // At rest on the floor the ball's transform shows where the body is.
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

TEST(ContactEvents, LeavingAndTouchingAgainEntersAgain) {
  testing::TestWorld tw(0.02f);
  AddBox(tw, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  SphereCollider* ball = AddBall(tw, "Ball", {0, 0.6f, 0}, 0.5f);
  auto* log = ball->gameObject().AddComponent<ContactRecorder>();
  tw.StepSeconds(1.0f);
  ASSERT_EQ(log->collisions.size(), 1u);

  ball->attachedRigidbody()->SetVelocity({0, 6, 0});  // a hop
  tw.StepSeconds(2.0f);
  EXPECT_EQ(log->collisions.size(), 2u);
}

TEST(ContactEvents, TriggerEnterReachesBothSidesAndNeverCollides) {
  testing::TestWorld tw(0.02f);
  BoxCollider* zone = AddBox(tw, "Zone", {5, 0, 0}, {2, 2, 2});
  zone->SetTrigger(true);
  auto* zoneLog = zone->gameObject().AddComponent<ContactRecorder>();

  SphereCollider* car = AddBall(tw, "Car", {0, 0, 0}, 0.5f);
  car->attachedRigidbody()->SetUseGravity(false);
  auto* carLog = car->gameObject().AddComponent<ContactRecorder>();
  car->attachedRigidbody()->SetVelocity({5, 0, 0});

  tw.StepSeconds(2.0f);  // drives through the volume and out again

  ASSERT_EQ(zoneLog->triggers.size(), 1u);
  EXPECT_EQ(zoneLog->triggers[0], car);
  ASSERT_EQ(carLog->triggers.size(), 1u);
  EXPECT_EQ(carLog->triggers[0], zone);
  EXPECT_TRUE(carLog->collisions.empty());
  EXPECT_GT(car->transform().position().x, 9.0f);  // passed through
}

TEST(ContactEvents, KinematicBodyFiresTriggersOfStaticVolumes) {
  testing::TestWorld tw(0.02f);
  BoxCollider* pickup = AddBox(tw, "Pickup", {3, 0, 0}, {1, 1, 1});
  pickup->SetTrigger(true);
  SphereCollider* enemy = AddBall(tw, "Enemy", {0, 0, 0}, 0.5f, true);
  auto* log = enemy->gameObject().AddComponent<ContactRecorder>();
  for (int i = 0; i < 50; ++i) {
    enemy->transform().Translate({0.1f, 0, 0}, Space::World);
    tw.StepFrames(1);
  }
  ASSERT_EQ(log->triggers.size(), 1u);
  EXPECT_EQ(log->triggers[0], pickup);
}

TEST(ContactEvents, CallbacksSkipDisabledComponents) {
  testing::TestWorld tw(0.02f);
  AddBox(tw, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  SphereCollider* ball = AddBall(tw, "Ball", {0, 1, 0}, 0.5f);
  auto* heard = ball->gameObject().AddComponent<ContactRecorder>();
  auto* muted = ball->gameObject().AddComponent<ContactRecorder>();
  muted->SetEnabled(false);
  tw.StepSeconds(1.0f);
  EXPECT_EQ(heard->collisions.size(), 1u);
  EXPECT_TRUE(muted->collisions.empty());
}

TEST(ContactEvents, ChildColliderReportsItselfToItsObjectAndTheBody) {
  testing::TestWorld tw(0.02f);
  BoxCollider* floor = AddBox(tw, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* car = tw.Create("Car");
  car->transform().SetPosition({0, 2, 0});
  car->AddComponent<Rigidbody>();
  auto* carLog = car->AddComponent<ContactRecorder>();
  car->AddComponent<SphereCollider>()->SetCenter({0, 0.5f, 0});
  GameObject* bumper = tw.Create("Bumper", &car->transform());
  bumper->transform().SetLocalPosition({0, -0.5f, 0});
  auto* bumperBox = bumper->AddComponent<BoxCollider>();
  bumperBox->SetSize({2, 0.4f, 1});
  auto* bumperLog = bumper->AddComponent<ContactRecorder>();
  auto* floorLog = floor->gameObject().AddComponent<ContactRecorder>();

  tw.StepSeconds(2.0f);

  ASSERT_EQ(floorLog->collisions.size(), 1u);
  EXPECT_EQ(floorLog->collisions[0].collider, bumperBox);  // the lowest part lands first
  EXPECT_EQ(floorLog->collisions[0].rigidbody, car->GetComponent<Rigidbody>());
  EXPECT_EQ(bumperLog->collisions.size(), 1u);
  EXPECT_EQ(carLog->collisions.size(), 1u);
  EXPECT_NEAR(bumper->transform().position().y, 0.2f, 0.05f);  // the child rides on the body
}

// A small ball at 800 units per second covers 16 units in one 0.02 s step, so it
// reaches a box within one step and continuous collision meets it ahead of time:
// however slanted its path, it enters once, naming the collider it met, at a
// point on that collider's face.
TEST(ContactEvents, AFastBallMeetingABoxAtASlantWithinOneStepEnters) {
  for (float slant : {0.0f, 20.0f, 45.0f, 70.0f}) {
    for (bool onBody : {false, true}) {
      testing::TestWorld tw(0.02f);
      Physics::SetGravity(Vec3(0.0f));
      // The target: a static box, or the front one of two boxes moving with one kinematic body.
      Collider* target = nullptr;
      if (onBody) {
        GameObject* car = tw.Create("Car");
        car->transform().SetPosition({0, 0, 8});
        car->AddComponent<Rigidbody>()->SetKinematic(true);
        for (float z : {0.0f, 3.0f}) {
          GameObject* part = tw.Create(z == 0.0f ? "Front" : "Back", &car->transform());
          part->transform().SetLocalPosition({0, 0, z});
          auto* box = part->AddComponent<BoxCollider>();
          box->SetSize({2, 2, 2});
          if (z == 0.0f) target = box;
        }
      } else {
        target = AddBox(tw, "Box", {0, 0, 8}, {2, 2, 2});
      }
      // Aimed at the box's middle from 8 units away along the slant.
      const float a = glm::radians(slant);
      const Vec3 from = Vec3(0, 0, 8) - 8.0f * Vec3(std::sin(a), 0, std::cos(a));
      SphereCollider* ball = AddBall(tw, "Ball", from, 0.2f);
      auto* log = ball->gameObject().AddComponent<ContactRecorder>();
      ball->attachedRigidbody()->SetVelocity(800.0f * glm::normalize(Vec3(0, 0, 8) - from));
      tw.StepFrames(1);
      SCOPED_TRACE(::testing::Message() << slant << " degrees, " << (onBody ? "on a body" : "static"));
      ASSERT_EQ(log->collisions.size(), 1u);
      const Collision& hit = log->collisions[0];
      EXPECT_EQ(hit.collider, target);
      ASSERT_GE(hit.contactCount, 1);
      const Vec3 p = hit.GetContact(0).point - Vec3(0, 0, 8);
      EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), 1.0f + 0.25f);  // on the face, not in the ball's path before it
      EXPECT_GT(std::max(std::abs(p.x), std::abs(p.z)), 1.0f - 0.05f);
    }
  }
}

// More touching pairs than the world keeps pooled manifolds and algorithms for: the rest
// come from the heap, every pair still reports and the world comes apart cleanly.
TEST(ContactEvents, MoreRestingBallsThanThePoolsHoldAllLand) {
  testing::TestWorld tw(0.02f);
  AddBox(tw, "Floor", {0, -0.5f, 0}, {100, 1, 100});
  constexpr int kSide = 26;  // 676 balls, each touching the floor
  std::vector<ContactRecorder*> logs;
  for (int x = 0; x < kSide; ++x)
    for (int z = 0; z < kSide; ++z) {
      SphereCollider* ball = AddBall(tw, "Ball", {x * 1.5f - 19.5f, 0.6f, z * 1.5f - 19.5f}, 0.5f);
      logs.push_back(ball->gameObject().AddComponent<ContactRecorder>());
    }
  tw.StepSeconds(1.0f);
  for (size_t i = 0; i < logs.size(); ++i) ASSERT_EQ(logs[i]->collisions.size(), 1u) << "ball " << i;
}

}  // namespace
}  // namespace vantor
