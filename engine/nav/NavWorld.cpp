/*
 * Owns the navmesh and the Detour crowd, and keeps a list of agents it does not own. Agents may
 * register before there is a navmesh; they wait in agents_ until SetNavMesh places them. Update
 * runs in three passes: agents hand over their changes, the crowd steps, agents read the result.
 */
#include "engine/nav/NavWorld.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"

namespace vantor {
namespace {
// Long steps make the crowd overshoot and scatter: split them.
constexpr float kMaxCrowdStep = 0.05f;
}  // namespace

NavWorld::NavWorld(World& /*world*/) {}

NavWorld::~NavWorld() {
  for (NavMeshAgent* agent : agents_) {
    // Agents may outlive this object; with nav_ null their later OnDisable does not call back into
    // it.
    agent->crowdIndex_ = -1;
    agent->nav_ = nullptr;
  }
  dtFreeCrowd(crowd_);
}

void NavWorld::SetNavMesh(std::unique_ptr<NavMesh> mesh) {
  if (!mesh) throw std::invalid_argument("SetNavMesh without a navmesh");
  // The order matters: agents leave while the old crowd exists, and that crowd is freed before the
  // mesh it points into is replaced.
  for (NavMeshAgent* agent : agents_) agent->LeaveCrowd();
  dtFreeCrowd(crowd_);
  mesh_ = std::move(mesh);
  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, &mesh_->detour()))
    throw std::runtime_error("navigation crowd could not be created");
  crowd_->getEditableFilter(0)->setIncludeFlags(NavMesh::kWalkFlag);
  // A light avoidance sampling: cars are few and the arena is open.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 1;
  crowd_->setObstacleAvoidanceParams(0, &avoid);
  for (NavMeshAgent* agent : agents_) agent->JoinCrowd();
}

void NavWorld::EndFrame() { Update(Time::deltaTime); }

void NavWorld::Update(float dt) {
  // With no time passing (a paused game) agents neither move nor turn.
  if (!crowd_ || !(dt > 0.0f)) return;
  dt = std::min(dt, Time::kMaxFrameTime);
  for (NavMeshAgent* agent : agents_) agent->BeforeCrowdUpdate();
  // A dt of 0.12 gives ceil(2.4) = 3 steps of 0.04 each.
  int steps = static_cast<int>(std::ceil(dt / kMaxCrowdStep));
  for (int i = 0; i < steps; ++i) crowd_->update(dt / static_cast<float>(steps), nullptr);
  for (NavMeshAgent* agent : agents_) agent->AfterCrowdUpdate(dt);
}

void NavWorld::Add(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
  agents_.push_back(&agent);
  agent.nav_ = this;
  if (crowd_) agent.JoinCrowd();
}

void NavWorld::Remove(NavMeshAgent& agent) {
  // LeaveCrowd reaches the crowd through nav_, so nav_ is cleared last.
  agent.LeaveCrowd();
  std::erase(agents_, &agent);
  agent.nav_ = nullptr;
}

}  // namespace vantor
