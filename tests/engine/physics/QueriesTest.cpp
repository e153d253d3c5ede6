/*
 * Builds small scenes of colliders and checks what overlap and ray queries report about them. The
 * overlap tests pass a fixed buffer, take the returned count n and compare the first n entries
 * with the expected pointers, so order matters as well as membership. The ray tests check the
 * nearest hit, its distance and the inputs that must give no hit. Some tests step the world or
 * sync transforms between a change and the query, because the change has to reach the physics side
 * first.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace vantor {
namespace {

using testing::AddBall;
using testing::AddBox;

// Layer indices, not masks: queries take 1u << index. Both differ from layer 0, which AddBox uses
// by default, so a mask of one of them leaves out boxes made without a layer.
constexpr int kEnemyLayer = 8;
constexpr int kWallLayer = 9;

// Eleven boxes lie within the radius but the buffer holds ten, so the one made last, at x = 5, is
// dropped. Order follows creation and not distance: hits[0] is the box at x = -5, although the one
// at x = 0 is nearest.
TEST(OverlapQueries, FullBufferKeepsTheFirstInRegistrationOrder) {
  testing::TestWorld tw(0.02f);
  std::vector<Collider*> made;
  for (int i = 0; i < 11; ++i)
    made.push_back(AddBox(tw, "Enemy", {static_cast<float>(i) - 5.0f, 0, 3}, {0.5f, 0.5f, 0.5f}, kEnemyLayer));
  std::array<Collider*, 10> hits{};
  int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, 20.0f, hits, 1u << kEnemyLayer);
  ASSERT_EQ(n, 10);
  for (int i = 0; i < n; ++i) EXPECT_EQ(hits[static_cast<size_t>(i)], made[static_cast<size_t>(i)]);
  // The same scene answers the same way after a step.
  tw.StepFrames(1);
  std::array<Collider*, 10> again{};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 20.0f, again, 1u << kEnemyLayer), 10);
  EXPECT_EQ(again, hits);
  // An empty buffer is a defined answer, not a crash.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 20.0f, std::span<Collider*>{}, kAllLayers), 0);
}

// The three near boxes are centred 4 units out with half size 0.5, so their faces begin at 3.5:
// radius 5 reaches them and radius 3 does not. The far box begins at 29.5, which only the radius
// 50 case would reach, and there the zero mask rules everything out.
TEST(OverlapQueries, MaskRadiusAndTriggersDecideWhatIsFound) {
  testing::TestWorld tw(0.02f);
  BoxCollider* enemy = AddBox(tw, "Enemy", {4, 0, 0}, {1, 1, 1}, kEnemyLayer);
  BoxCollider* wall = AddBox(tw, "Wall", {-4, 0, 0}, {1, 1, 1}, kWallLayer);
  BoxCollider* pickup = AddBox(tw, "Pickup", {0, 0, 4}, {1, 1, 1}, kEnemyLayer);
  pickup->SetTrigger(true);
  AddBox(tw, "Far", {30, 0, 0}, {1, 1, 1}, kEnemyLayer);

  struct Case {
    const char* what;
    float radius;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    // Listed in creation order, since the comparison is element by element.
    std::vector<Collider*> expected;
  };
  const std::vector<Case> cases = {
      {"everything near", 5.0f, kAllLayers, QueryTriggerInteraction::UseGlobal, {enemy, wall, pickup}},
      {"enemy layer only", 5.0f, 1u << kEnemyLayer, QueryTriggerInteraction::UseGlobal, {enemy, pickup}},
      {"without triggers", 5.0f, 1u << kEnemyLayer, QueryTriggerInteraction::Ignore, {enemy}},
      {"too small", 3.0f, kAllLayers, QueryTriggerInteraction::Collide, {}},
      {"no layers", 50.0f, 0u, QueryTriggerInteraction::Collide, {}},
  };
  for (const Case& c : cases) {
    std::array<Collider*, 8> hits{};
    int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, c.radius, hits, c.mask, c.triggers);
    EXPECT_EQ(std::vector<Collider*>(hits.begin(), hits.begin() + n), c.expected) << c.what;
  }
}

// The capsule runs from z = 3 to z = -3 with radius 0.6. The side box begins at x = 2.75 and stays
// out, while the kinematic ball at z = 0.5 sits on the axis between the two ends.
TEST(OverlapQueries, CapsuleFindsWhatLiesAlongItsAxis) {
  testing::TestWorld tw(0.02f);
  BoxCollider* front = AddBox(tw, "Front", {0, 0, 3}, {0.5f, 0.5f, 0.5f});
  BoxCollider* back = AddBox(tw, "Back", {0, 0, -3}, {0.5f, 0.5f, 0.5f});
  AddBox(tw, "Side", {3, 0, 0}, {0.5f, 0.5f, 0.5f});
  SphereCollider* body = AddBall(tw, "Moving", {0, 0, 0.5f}, 0.3f, true);

  std::array<Collider*, 10> hits{};
  int n = Physics::OverlapCapsuleNonAlloc({0, 0, 3}, {0, 0, -3}, 0.6f, hits);
  EXPECT_EQ(std::vector<Collider*>(hits.begin(), hits.begin() + n), (std::vector<Collider*>{front, back, body}));
  // Both ends at one point: a sphere.
  n = Physics::OverlapCapsuleNonAlloc({0, 0, 3}, {0, 0, 3}, 0.5f, hits);
  // The sphere spans z = 2.5 to 3.5, so the ball, which ends at z = 0.8, is no longer reached. The
  // buffer still holds entries from the previous call, which is why only the first n are read.
  EXPECT_EQ(std::vector<Collider*>(hits.begin(), hits.begin() + n), (std::vector<Collider*>{front}));
}

// Also after a long rest, when the broadphase keeps the still wall in its tree of
// objects at rest, which a query for other layers passes by.
TEST(OverlapQueries, ColliderThatChangesLayerIsFoundOnItsNewLayer) {
  for (const bool rested : {false, true}) {
    SCOPED_TRACE(rested ? "after a rest" : "at once");
    testing::TestWorld tw(0.02f);
    BoxCollider* wall = AddBox(tw, "Wall", {2, 0, 0}, {1, 1, 1}, kWallLayer);
    GameObject* carrier = tw.Create("Carrier");
    carrier->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* part = tw.Create("Part", &carrier->transform());
    part->layer = kWallLayer;
    part->transform().SetLocalPosition({-2, 0, 0});
    BoxCollider* carried = part->AddComponent<BoxCollider>();
    std::array<Collider*, 4> hits{};
    // Reuses the captured buffer but returns a copy of the filled part, so results of separate
    // calls do not disturb each other.
    auto found = [&](int layer) {
      const int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, 3.0f, hits, 1u << layer);
      return std::vector<Collider*>(hits.begin(), hits.begin() + n);
    };
    if (rested) tw.StepSeconds(2.0f);
    ASSERT_EQ(found(kWallLayer), (std::vector<Collider*>{wall, carried}));
    EXPECT_TRUE(found(kEnemyLayer).empty());
    // The layer is a plain field, so the assignment itself notifies nobody. The step that follows
    // gives the physics side its chance to pick up the new value, both for the static wall and for
    // the collider carried by a body.
    wall->gameObject().layer = kEnemyLayer;
    part->layer = kEnemyLayer;
    tw.StepFrames(1);
    EXPECT_EQ(found(kEnemyLayer), (std::vector<Collider*>{wall, carried}));
    EXPECT_TRUE(found(kWallLayer).empty());
  }
}

// Each shape with a probe just inside and just outside its surface: the answer is
// the exact shape, not its bounding box, for every kind of collider.
TEST(OverlapQueries, ProbesTouchTheExactShape) {
  testing::TestWorld tw(0.02f);
  // Probes are placed so that they exactly touch the surface, then moved by this much either way.
  // It bounds the error the test accepts: a shape more than 0.02 too large or too small along the
  // probe direction fails.
  constexpr float kGap = 0.02f;
  struct Case {
    const char* what;
    Collider* target;
    Vec3 a, b;       // probe ends, touching when moved kGap toward the shape
    Vec3 outward;    // unit direction from the shape to the probe
    float radius;
  };
  std::vector<Case> cases;
  // Spacing of 40 units keeps the targets apart, so a probe can only meet its own one.
  auto at = [](int i) { return Vec3(40.0f * static_cast<float>(i), 0.0f, 0.0f); };

  // After the 45 degree turn a side face looks along the diagonal at distance 1, and 1 + 0.5 gives
  // the probe's 1.5. The axis-aligned bounds reach about 1.41 on x and z, so their corner lies 2
  // units out along the diagonal and a bounds-only test would still report the probe moved
  // outward.
  BoxCollider* turned = AddBox(tw, "Turned", at(0), {2, 1, 2});
  turned->transform().SetRotation(math::Euler(0, 45, 0));
  const Vec3 diagonal = math::Normalize(Vec3(1, 0, 1));
  cases.push_back({"turned box, where its bounding box reaches further", turned, at(0) + diagonal * 1.5f,
                   at(0) + diagonal * 1.5f, diagonal, 0.5f});

  auto addCapsule = [&](int i) {
    GameObject* o = tw.Create("Capsule");
    o->transform().SetPosition(at(i));
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetDirection(CapsuleCollider::Axis::X);
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3.0f);
    return capsule;
  };
  // The height includes the round ends: 3.0 / 2 puts the tip at 1.5, and the probe radius 0.3
  // makes 1.8. For the crossed pair the side is at 0.5, so the probe axis runs at height 0.8.
  CapsuleCollider* lying = addCapsule(1);
  cases.push_back({"capsule end", lying, at(1) + Vec3(1.8f, 0, 0), at(1) + Vec3(1.8f, 0, 0), {1, 0, 0}, 0.3f});
  CapsuleCollider* crossed = addCapsule(2);
  cases.push_back({"capsule probe across a capsule", crossed, at(2) + Vec3(0.5f, 0.8f, -3), at(2) + Vec3(0.5f, 0.8f, 3),
                   {0, 1, 0}, 0.3f});

  SphereCollider* ball = AddBall(tw, "Ball", at(3), 1.0f, true);
  cases.push_back({"sphere on a body", ball, at(3) + diagonal * 1.5f, at(3) + diagonal * 1.5f, diagonal, 0.5f});

  BoxCollider* block = AddBox(tw, "Block", at(4), {1, 1, 1});
  cases.push_back({"capsule probe along a box top", block, at(4) + Vec3(-3, 0.8f, 0), at(4) + Vec3(3, 0.8f, 0),
                   {0, 1, 0}, 0.3f});

  GameObject* carrier = tw.Create("Carrier");
  carrier->transform().SetPosition(at(5));
  carrier->AddComponent<Rigidbody>()->SetKinematic(true);
  // Ends up as the collider at x = 2, the last one made. Its outer face is at 2.5, so a 0.5 probe
  // touches it at 3, well away from its sibling at x = -2.
  BoxCollider* second = nullptr;
  for (float x : {-2.0f, 2.0f}) {
    GameObject* part = tw.Create("Part", &carrier->transform());
    part->transform().SetLocalPosition({x, 0, 0});
    second = part->AddComponent<BoxCollider>();
    second->SetSize({1, 1, 1});
  }
  cases.push_back({"second of a body's colliders", second, at(5) + Vec3(3, 0, 0), at(5) + Vec3(3, 0, 0), {1, 0, 0},
                   0.5f});

  GameObject* ground = tw.Create("Ground");
  ground->transform().SetPosition(at(6));
  auto* mesh = ground->AddComponent<MeshCollider>();
  const std::array<Vec3, 4> corners = {Vec3(-2, 0, -2), Vec3(2, 0, -2), Vec3(2, 0, 2), Vec3(-2, 0, 2)};
  // Both triangles wind so that their normals point up, toward the probe. The probe stands over
  // the diagonal they share, so it touches both, yet the mesh must be listed once.
  const std::array<uint32_t, 6> quad = {0, 2, 1, 0, 3, 2};
  mesh->SetMesh(corners, quad);
  cases.push_back({"triangle mesh", mesh, at(6) + Vec3(0, 0.5f, 0), at(6) + Vec3(0, 0.5f, 0), {0, 1, 0}, 0.5f});
  // No frame is stepped in this test, so the rotation set after AddBox made the collider has to be
  // pushed across before the queries run.
  Physics::SyncTransforms();  // the turn of the box

  for (const Case& c : cases) {
    for (float shift : {-kGap, kGap}) {
      const Vec3 a = c.a + c.outward * shift, b = c.b + c.outward * shift;
      std::array<Collider*, 4> hits{};
      // Equal ends stay exactly equal after the shift, because both get the same offset, so this
      // comparison reliably picks the sphere query for point probes.
      const int n = a == b ? Physics::OverlapSphereNonAlloc(a, c.radius, hits)
                           : Physics::OverlapCapsuleNonAlloc(a, b, c.radius, hits);
      const std::vector<Collider*> expected = shift < 0 ? std::vector<Collider*>{c.target} : std::vector<Collider*>{};
      EXPECT_EQ(std::vector<Collider*>(hits.begin(), hits.begin() + n), expected)
          << c.what << (shift < 0 ? ", just inside" : ", just outside");
    }
  }
}

// The wall's near face is at 5 - 0.5 = 4.5 and the enemy's at 10 - 1 = 9. The second ray passes a
// direction of length 2 and still expects 9, so distance is in world units and not in multiples of
// the direction. A zero direction or a NaN origin must give a plain miss.
TEST(Raycasts, HitNearestOnTheMaskAndMissOtherLayers) {
  testing::TestWorld tw(0.02f);
  BoxCollider* wall = AddBox(tw, "Wall", {0, 0, 5}, {4, 4, 1}, kWallLayer);
  BoxCollider* enemy = AddBox(tw, "Enemy", {0, 0, 10}, {2, 2, 2}, kEnemyLayer);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100.0f, 1u << kEnemyLayer));
  EXPECT_EQ(hit.collider, enemy);
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);

  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));                        // too short
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100.0f));                     // wrong way
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, 1u << 3));             // nothing on that layer
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f));                      // no direction
  EXPECT_FALSE(Physics::Raycast({0, std::nanf(""), 0}, {0, 0, 1}, 100.0f));          // not a number
}

// The same ray is cast twice and only the trigger setting differs: the zone, starting at z = 2,
// hides the wall at z = 7 until triggers are ignored.
TEST(Raycasts, TriggersAreSkippedWhenAsked) {
  testing::TestWorld tw(0.02f);
  BoxCollider* zone = AddBox(tw, "Zone", {0, 0, 3}, {2, 2, 2});
  zone->SetTrigger(true);
  BoxCollider* wall = AddBox(tw, "Wall", {0, 0, 8}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50.0f, kAllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, zone);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50.0f, kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, wall);
}

// The move is followed by a step before it is queried, and the old place must then be empty.
// Disabling the collider is expected to show in the very next query, with no step between.
TEST(Raycasts, MovedStaticColliderIsFoundWhereItNowIs) {
  testing::TestWorld tw(0.02f);
  BoxCollider* box = AddBox(tw, "Box", {0, 0, 5}, {1, 1, 1});
  box->transform().SetPosition({10, 0, 5});
  tw.StepFrames(1);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f));
  EXPECT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, 20.0f));
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, 20.0f));
}

}  // namespace
}  // namespace vantor
