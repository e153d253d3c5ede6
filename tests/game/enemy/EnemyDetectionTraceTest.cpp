// In a seeded match, every car's detection sphere and nose-ray reach find the same
// colliders, in the same order, through the shared index of the cars as through
// the broadphase, frame after frame. VANTOR_TRACE_SECONDS plays longer (600: ten minutes).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/director/MasterManager.h"
#include "game/enemy/EnemyVehicle.h"
#include "tests/game/enemy/EndlessMatch.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

float TraceSeconds(float fallback) {
  const char* text = std::getenv("VANTOR_TRACE_SECONDS");
  return text ? std::strtof(text, nullptr) : fallback;
}

class DetectionTrace : public ::testing::TestWithParam<std::pair<int, float>> {};

TEST_P(DetectionTrace, TheIndexFindsWhatTheBroadphaseFinds) {
  const auto [enemies, seconds] = GetParam();
  testing::TestWorld tw(1.0f / 60.0f, 11);
  VantorPlayerEntity* player = StartEndlessMatch(tw, enemies);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(PhysicsWorld::Of(tw.world()).indexedLayers(), 0u);
  // A layer no collider is on: a query that names it walks the broadphase.
  const uint32_t walk = 1u << 30;
  ASSERT_EQ(Layers::LayerToName(30), "");

  int found = 0, nearPlayer = 0;
  const int frames = static_cast<int>(TraceSeconds(seconds) * 60.0f);
  for (int f = 0; f < frames; ++f) {
    tw.StepFrames(1);
    for (const Ref<GameObject>& car : MasterManager::Instance->createdEnemies) {
      const EnemyVehicle* v = car ? car->GetComponent<EnemyVehicle>() : nullptr;
      if (!v) continue;
      const Vec3 at = car->transform().position();
      const float radius = v->detectionRadius * (1.0f + v->detectionRadiusUp / 100.0f);
      const float reach = glm::length(v->rayOfset) + v->maxDistance;
      std::array<Collider*, 25> indexed{}, walked{};
      const int n = Physics::OverlapSphereNonAlloc(at, radius, indexed, v->mask);
      ASSERT_EQ(n, Physics::OverlapSphereNonAlloc(at, radius, walked, v->mask | walk)) << "frame " << f;
      ASSERT_EQ(indexed, walked) << "frame " << f;
      std::array<Collider*, 1> ahead{}, aheadWalked{};
      const int m = Physics::OverlapSphereNonAlloc(at, reach, ahead, v->playerLayer);
      ASSERT_EQ(m, Physics::OverlapSphereNonAlloc(at, reach, aheadWalked, v->playerLayer | walk)) << "frame " << f;
      ASSERT_EQ(ahead, aheadWalked) << "frame " << f;
      found += n;
      nearPlayer += m;
    }
  }
  // A real match: cars saw each other and the player came near them.
  EXPECT_GT(found, frames);
  EXPECT_GT(nearPlayer, 0);
}

INSTANTIATE_TEST_SUITE_P(Fields, DetectionTrace, ::testing::Values(std::pair{32, 20.0f}, std::pair{128, 6.0f}),
                         [](const auto& info) { return "Enemies" + std::to_string(info.param.first); });

}  // namespace
}  // namespace vantor::game
