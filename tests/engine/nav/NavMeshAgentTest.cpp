#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/nav/NavTestScene.h"

namespace vantor {
namespace {

using testing::AddAgent;

class NavAgents : public ::testing::Test {
 protected:
  NavAgents() { NavWorld::Of(tw.world()).SetNavMesh(NavMesh::Build(testing::WallScene())); }
  testing::TestWorld tw{1.0f / 60.0f};
};

TEST_F(NavAgents, DrivesRoundAnObstacleUntilWithinStoppingDistance) {
  NavMeshAgent* agent = AddAgent(tw, {0, 0, -10});
  agent->stoppingDistance = 1.0f;
  ASSERT_TRUE(agent->SetDestination({0, 0, 10}));
  EXPECT_TRUE(agent->pathPending());
  EXPECT_EQ(agent->remainingDistance(), NavMeshAgent::kUnknownDistance);
  tw.StepFrames(1);
  ASSERT_FALSE(agent->pathPending());
  float first = agent->remainingDistance();
  EXPECT_GT(first, 30.0f);  // round the end of the wall, far more than the 20 straight across

  float previous = first;
  int frames = 0;
  while (agent->remainingDistance() >= agent->stoppingDistance && frames < 60 * 20) {
    tw.StepFrames(1);
    ++frames;
    Vec3 p = agent->transform().position();
    ASSERT_FALSE(std::abs(p.x) < 15.0f && std::abs(p.z) < 1.0f) << "drove into the wall at frame " << frames;
    ASSERT_LE(agent->remainingDistance(), previous + 0.5f);
    previous = agent->remainingDistance();
    // The quick answer agrees with the path, also where the straight line is shorter.
    for (float distance : {agent->stoppingDistance, 12.0f, 25.0f})
      ASSERT_EQ(agent->RemainingDistanceBelow(distance), previous < distance) << distance << " at frame " << frames;
  }
  EXPECT_LT(agent->remainingDistance(), agent->stoppingDistance);
  EXPECT_LT(glm::length(agent->transform().position() - Vec3(0, 0, 10)), 1.5f);
  // It faces the way it last drove: toward +Z, give or take the final approach.
  EXPECT_GT(glm::dot(agent->transform().forward(), Vec3(0, 0, 1)), 0.0f);
  // Arrived, it stays.
  Vec3 rest = agent->transform().position();
  tw.StepSeconds(1.0f);
  EXPECT_LT(glm::length(agent->transform().position() - rest), 0.1f);
}

TEST_F(NavAgents, DestinationOffTheMeshGoesToTheNearestPointOnIt) {
  NavMeshAgent* agent = AddAgent(tw, {-20, 0, -20});
  ASSERT_TRUE(agent->SetDestination({-100, 5, -20}));  // beyond the floor's edge
  EXPECT_NEAR(agent->destination().x, -30.0f + 1.2f, 0.5f);
  EXPECT_NEAR(agent->destination().z, -20.0f, 0.5f);
}

TEST_F(NavAgents, PausedTimeNeitherMovesNorTurns) {
  NavMeshAgent* agent = AddAgent(tw, {-20, 0, -20});
  agent->SetDestination({20, 0, -20});
  tw.StepFrames(10);
  Vec3 p = agent->transform().position();
  Quat q = agent->transform().rotation();
  Time::timeScale = 0.0f;
  tw.StepFrames(30);
  EXPECT_EQ(agent->transform().position(), p);
  EXPECT_EQ(agent->transform().rotation(), q);
}

TEST_F(NavAgents, PlacingTheTransformTeleportsAndKeepsTheDestination) {
  NavMeshAgent* agent = AddAgent(tw, {-20, 0, -20});
  agent->SetDestination({20, 0, -20});
  tw.StepFrames(10);
  agent->transform().SetPosition({20, 0, 20});
  tw.StepFrames(1);
  Vec3 p = agent->transform().position();
  EXPECT_LT(glm::length(Vec3(p.x, 0, p.z) - Vec3(20, 0, 20)), 0.5f);
  tw.StepSeconds(10.0f);
  EXPECT_LT(glm::length(agent->transform().position() - Vec3(20, 0, -20)), 1.0f);
}

TEST_F(NavAgents, BlockedAgentGivesUpInsteadOfJitteringForever) {
  // Three parked agents stand on the destination; the fourth cannot get there.
  for (float x : {-2.5f, 0.0f, 2.5f}) AddAgent(tw, {x, 0, 15});
  NavMeshAgent* late = AddAgent(tw, {0, 0, 25});
  late->stoppingDistance = 0.1f;
  late->SetDestination({0, 0, 15});
  tw.StepSeconds(8.0f);
  EXPECT_FALSE(late->pathPending());
  EXPECT_LT(late->remainingDistance(), late->stoppingDistance);
  Vec3 rest = late->transform().position();
  tw.StepSeconds(2.0f);
  EXPECT_LT(glm::length(late->transform().position() - rest), 0.2f);
}

TEST(NavCrowd, SixtyFourAgentsCrossingPathsKeepApart) {
  testing::TestWorld tw{1.0f / 60.0f};
  NavMeshSource open;
  open.AddGround(-60, -60, 60, 60);
  NavWorld::Of(tw.world()).SetNavMesh(NavMesh::Build(open));
  // Four groups of sixteen cross the middle to the opposite side.
  std::vector<NavMeshAgent*> agents;
  for (int side = 0; side < 4; ++side) {
    Vec3 out = math::Euler(0, 90.0f * static_cast<float>(side), 0) * Vec3(0, 0, 1);
    Vec3 along(out.z, 0, -out.x);
    for (int i = 0; i < 16; ++i) {
      Vec3 offset = along * (3.0f * (static_cast<float>(i) - 7.5f));
      NavMeshAgent* a = testing::AddAgent(tw, out * 35.0f + offset, 0.6f);
      a->SetDestination(-out * 35.0f + offset);
      agents.push_back(a);
    }
  }
  float closest = 1e9f;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    tw.StepFrames(1);
    for (size_t i = 0; i < agents.size(); ++i)
      for (size_t j = i + 1; j < agents.size(); ++j) {
        Vec3 d = agents[i]->transform().position() - agents[j]->transform().position();
        closest = std::min(closest, std::sqrt(d.x * d.x + d.z * d.z));
      }
  }
  // Radii 0.6 each: touching at 1.2. Avoidance may squeeze them a little in the
  // crush at the middle, never through each other.
  EXPECT_GT(closest, 0.9f);
  int arrived = 0;
  for (NavMeshAgent* a : agents) arrived += a->remainingDistance() < 2.0f;
  EXPECT_GE(arrived, 56);
}

}  // namespace
}  // namespace vantor
