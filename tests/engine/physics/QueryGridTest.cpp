// Sphere and capsule queries over indexed layers answer exactly what the walk of
// the broadphase trees answers, through every kind of change between them.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace vantor {
namespace {

constexpr int kCarLayer = 8, kPlayerLayer = 9, kBulletLayer = 10, kEmptyLayer = 11;
constexpr uint32_t kIndexed = (1u << kCarLayer) | (1u << kPlayerLayer);

class IndexedQueries : public ::testing::Test {
 protected:
  testing::TestWorld tw{0.02f};
  std::mt19937 rng{3};

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  Vec3 Somewhere() { return {Uniform(-60, 60), Uniform(0, 2), Uniform(-60, 60)}; }

  CapsuleCollider* AddCar(int layer, bool kinematic = true) {
    GameObject* o = tw.Create("Car");
    o->layer = layer;
    o->transform().SetPosition(Somewhere());
    o->AddComponent<Rigidbody>()->SetKinematic(kinematic);
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetDirection(CapsuleCollider::Axis::Z);
    capsule->SetRadius(1.0f);
    capsule->SetHeight(4.0f);
    return capsule;
  }

  // Every query below asked once over the indexed layers and once with a layer
  // nobody is on, which takes the walk of the trees. Every other one is centred
  // on the object changed last.
  void ExpectSameAnswers(int queries = 60, const Collider* changed = nullptr) {
    ASSERT_NE(PhysicsWorld::Of(tw.world()).indexedLayers(), 0u);
    for (int q = 0; q < queries; ++q) {
      const Vec3 at = changed && q % 2 ? changed->transform().position() : Somewhere();
      const float radius = Uniform(0.5f, 30.0f);
      const uint32_t mask = q % 3 == 0 ? (1u << kPlayerLayer) : kIndexed;
      std::array<Collider*, 25> grid{}, walk{};
      const int n = Physics::OverlapSphereNonAlloc(at, radius, grid, mask);
      ASSERT_EQ(n, Physics::OverlapSphereNonAlloc(at, radius, walk, mask | (1u << kEmptyLayer))) << "query " << q;
      EXPECT_EQ(grid, walk) << "query " << q;
      const Vec3 to = at + Vec3(Uniform(-9, 9), 0, Uniform(-9, 9));
      const int m = Physics::OverlapCapsuleNonAlloc(at, to, radius / 3, grid, mask);
      ASSERT_EQ(m, Physics::OverlapCapsuleNonAlloc(at, to, radius / 3, walk, mask | (1u << kEmptyLayer)));
      EXPECT_EQ(grid, walk);
      // A ray that only tells whether it hits, some along the ground among the cars.
      const Vec3 direction(Uniform(-1, 1), q % 4 ? 0.0f : Uniform(-0.3f, 0.3f), Uniform(-1, 1));
      EXPECT_EQ(Physics::Raycast(at, direction, radius, mask),
                Physics::Raycast(at, direction, radius, mask | (1u << kEmptyLayer)))
          << "ray " << q;
    }
  }
};

TEST_F(IndexedQueries, AnswerAsTheTreesDoThroughStepsAndChanges) {
  PhysicsWorld::Of(tw.world()).SetIndexedLayers(kIndexed);
  std::vector<CapsuleCollider*> cars;
  for (int i = 0; i < 120; ++i) cars.push_back(AddCar(i % 40 == 0 ? kPlayerLayer : kCarLayer, i % 7 != 0));
  for (int i = 0; i < 200; ++i) testing::AddBall(tw, "Bullet", Somewhere(), 0.1f)->gameObject().layer = kBulletLayer;
  for (int i = 0; i < 20; ++i) testing::AddBox(tw, "Prop", Somewhere(), {3, 3, 3}, kCarLayer);
  ExpectSameAnswers();
  SphereCollider* trigger = nullptr;
  for (int frame = 0; frame < 30; ++frame) {
    if (frame == 10) {
      // A trigger riding on a car, and a car of two colliders on two layers.
      GameObject* aura = tw.Create("Aura", &cars[3]->transform());
      aura->layer = kPlayerLayer;
      aura->SetActive(false);  // so it joins the physics as a trigger, never as a solid
      trigger = aura->AddComponent<SphereCollider>();
      trigger->SetRadius(3.0f);
      trigger->SetTrigger(true);
      aura->SetActive(true);
      GameObject* turret = tw.Create("Turret", &cars[5]->transform());
      turret->layer = kBulletLayer;
      turret->transform().SetLocalPosition({0, 1, 0});
      turret->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
      ExpectSameAnswers(60, trigger);
    }
    // Cars drive on; between queries of one frame some come and go, jump, change layer.
    for (size_t i = 0; i < cars.size(); ++i)
      if (cars[i]) cars[i]->transform().Translate(Vec3(Uniform(-1, 1), 0, Uniform(-1, 1)));
    tw.StepFrames(1);
    ExpectSameAnswers(20);
    const size_t victim = static_cast<size_t>(frame * 7 % 120);
    if (cars[victim]) {
      cars[victim]->SetEnabled(false);
      ExpectSameAnswers(20, cars[victim]);
      if (frame % 2) {
        Destroy(&cars[victim]->gameObject());
        cars[victim] = nullptr;
      }
    }
    cars.push_back(AddCar(kCarLayer));
    ExpectSameAnswers(20, cars.back());
    if (CapsuleCollider* c = cars[static_cast<size_t>(frame + 1)]) {
      c->GetComponent<Rigidbody>()->MovePosition(Somewhere());
      c->SetRadius(Uniform(0.5f, 2.5f));
      ExpectSameAnswers(20, c);
      c->gameObject().layer = frame % 2 ? kBulletLayer : kPlayerLayer;
      if (frame % 5 == 0) Physics::SyncTransforms();
      ExpectSameAnswers(20, c);
    }
    if (trigger) Physics::IgnoreCollision(cars.back(), trigger, frame % 2 == 0);
    ExpectSameAnswers(20, trigger);
  }
}

TEST_F(IndexedQueries, EachChangeBetweenTwoQueriesIsSeenAtOnce) {
  PhysicsWorld::Of(tw.world()).SetIndexedLayers(kIndexed);
  CapsuleCollider* car = AddCar(kCarLayer);
  car->transform().SetPosition({0, 0, 0});
  tw.StepFrames(1);
  const auto found = [](float radius = 50.0f) {
    std::array<Collider*, 4> hits{};
    return Physics::OverlapSphereNonAlloc({0, 0, 0}, radius, hits, kIndexed);
  };
  EXPECT_EQ(found(), 1);
  // A trigger that joins as one, never as a solid of the car first.
  GameObject* aura = tw.Create("Aura", &car->transform());
  aura->layer = kPlayerLayer;
  aura->SetActive(false);
  auto* trigger = aura->AddComponent<SphereCollider>();
  trigger->SetRadius(3.0f);
  trigger->SetTrigger(true);
  aura->SetActive(true);
  EXPECT_EQ(found(), 2);
  aura->SetActive(false);
  EXPECT_EQ(found(), 1);
  // A static collider on an indexed layer, and one taken away.
  BoxCollider* prop = testing::AddBox(tw, "Prop", {2, 0, 0}, {1, 1, 1}, kCarLayer);
  EXPECT_EQ(found(), 2);
  prop->SetEnabled(false);
  EXPECT_EQ(found(), 1);
  // Pairs made again (Bullet makes the proxies anew) leave nothing dangling.
  BoxCollider* other = testing::AddBox(tw, "Other", {40, 0, 0}, {1, 1, 1}, kCarLayer);
  EXPECT_EQ(found(), 2);
  Physics::IgnoreCollision(car, other, true);
  Physics::IgnoreCollision(car, other, false);
  EXPECT_EQ(found(), 2);
  other->SetEnabled(false);
  // A teleported car and its trigger leave the sphere at once.
  car->GetComponent<Rigidbody>()->SetKinematic(false);
  aura->SetActive(true);
  EXPECT_EQ(found(), 2);
  car->GetComponent<Rigidbody>()->SetPosition(Vec3(30, 0, 0));
  EXPECT_EQ(found(10.0f), 0);
}

TEST_F(IndexedQueries, NothingIndexedOrNothingThereIsAnEmptyAnswer) {
  PhysicsWorld::Of(tw.world()).SetIndexedLayers(kIndexed);
  std::array<Collider*, 4> hits{};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 50.0f, hits, kIndexed), 0);
  AddCar(kCarLayer)->transform().SetPosition({1e6f, 0, 1e6f});  // far out: the grid stays small
  AddCar(kCarLayer)->transform().SetPosition({0, 0, 0});
  tw.StepFrames(1);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 5.0f, hits, kIndexed), 1);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({1e6f, 0, 1e6f}, 5.0f, hits, kIndexed), 1);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({5e5f, 0, 5e5f}, 5.0f, hits, kIndexed), 0);
}

}  // namespace
}  // namespace vantor
