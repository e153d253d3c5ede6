/*
 * Ties the object's transform to one slot in a Detour crowd. Each frame NavWorld calls
 * BeforeCrowdUpdate, which passes on changed settings and outside moves, steps the crowd, then
 * calls AfterCrowdUpdate, which copies position and heading back and decides whether the path has
 * ended. crowdIndex_ is -1 while the agent is out of the crowd, so code that reaches into the
 * crowd runs only behind a test of it. writtenChangeCount_ tells this class's own transform writes
 * from those of others.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"

namespace vantor {
namespace {

constexpr float kJoinReach = 5.0f;            // how far off the mesh an agent may start
constexpr float kDestinationReach = 1000.0f;  // a destination anywhere snaps to the mesh
constexpr float kArrivalTolerance = 0.05f;
// Neighbours farther than this are not avoided; a wide range overflows the
// crowd's neighbour search in dense groups.
constexpr float kQueryRangeInRadii = 4.0f;
// An agent that keeps a destination but gets nowhere for this long (pushed back
// by others, or by a wall the path runs into) ends its path where it stands.
constexpr float kProgressDistance = 0.5f;
constexpr float kProgressCheckSeconds = 0.5f;
constexpr float kGiveUpSeconds = 2.0f;

Vec3 ToVec3(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

void NavMeshAgent::OnEnable() { NavWorld::Of(world()).Add(*this); }

void NavMeshAgent::OnDisable() {
  // nav_ is null before registration and after Remove, so OnDestroy following OnDisable does
  // nothing the second time.
  if (nav_) nav_->Remove(*this);
}

void NavMeshAgent::OnDestroy() { OnDisable(); }

// Returns whether the agent is in the crowd afterwards; a call while it already has a slot changes
// nothing and returns true.
bool NavMeshAgent::JoinCrowd() {
  if (!nav_ || !nav_->crowd() || crowdIndex_ >= 0) return crowdIndex_ >= 0;
  // The transform sits baseOffset above the mesh, so the search starts that much lower: with an
  // offset of 1, a transform at y = 3 looks around y = 2.
  Vec3 feet = transform().position() - Vec3(0, baseOffset, 0);
  auto at = nav_->navMesh()->FindNearest(feet, kJoinReach);
  if (!at) {
    Log::Errorf("navigation agent \"{}\" at ({:.1f}, {:.1f}, {:.1f}) is not near the navmesh", gameObject().path(),
                feet.x, feet.y, feet.z);
    return false;
  }
  dtCrowdAgentParams params{};
  params.userData = this;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                       DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  params.separationWeight = 2.0f;
  FillParameters(params);
  int index = nav_->crowd()->addAgent(&at->position.x, &params);
  if (index < 0) {
    Log::Errorf("navigation agent \"{}\" not placed: the crowd holds at most {} agents", gameObject().path(),
                NavWorld::kMaxAgents);
    return false;
  }
  crowdIndex_ = index;
  transform().SetPosition(at->position + Vec3(0, baseOffset, 0));
  writtenChangeCount_ = transform().changeCount();
  // LeaveCrowd keeps hasPath_ and destination_, so after a warp or a change of navmesh the agent
  // sets out again here. This needs crowdIndex_ already set, and an agent that had arrived is not
  // sent back.
  if (hasPath_ && !arrived_) SetDestination(destination_);
  return true;
}

void NavMeshAgent::LeaveCrowd() {
  if (crowdIndex_ >= 0 && nav_ && nav_->crowd()) nav_->crowd()->removeAgent(crowdIndex_);
  crowdIndex_ = -1;
  requested_ = false;
}

void NavMeshAgent::FillParameters(dtCrowdAgentParams& params) {
  params.radius = std::clamp(radius, 0.01f, NavWorld::kMaxAgentRadius);
  params.height = std::max(height, 0.01f);
  params.maxAcceleration = std::max(acceleration, 0.0f);
  params.maxSpeed = std::max(speed, 0.0f);
  params.collisionQueryRange = params.radius * kQueryRangeInRadii;
  params.pathOptimizationRange = params.radius * 30.0f;
  // The raw values are remembered, not the clamped ones, because PushParameters compares raw
  // values. Otherwise a radius of 2, clamped to 1.5, would look changed every frame.
  const float pushed[kPushedCount] = {speed, acceleration, radius, height};
  std::copy_n(pushed, kPushedCount, pushed_);
}

void NavMeshAgent::PushParameters() {
  const float now[kPushedCount] = {speed, acceleration, radius, height};
  if (std::equal(now, now + kPushedCount, pushed_)) return;
  // Starts from the agent's current parameters so that userData, the update flags and the
  // separation weight from JoinCrowd survive the update.
  dtCrowdAgentParams params = nav_->crowd()->getAgent(crowdIndex_)->params;
  FillParameters(params);
  nav_->crowd()->updateAgentParameters(crowdIndex_, &params);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  if (crowdIndex_ < 0) return false;
  auto at = nav_->navMesh()->FindNearest(target, kDestinationReach);
  if (!at || !nav_->crowd()->requestMoveTarget(crowdIndex_, at->polygon, &at->position.x)) return false;
  // State changes only once the crowd has accepted the request; a refused target leaves the fields
  // of the previous destination as they were.
  destination_ = at->position;
  hasPath_ = true;
  requested_ = true;
  arrived_ = false;
  stuckSeconds_ = progressClock_ = 0.0f;
  // Starting from infinity makes the first finite distance measured count as progress.
  bestRemaining_ = kUnknownDistance;
  remainingFrame_ = -1;
  return true;
}

bool NavMeshAgent::pathPending() const {
  if (crowdIndex_ < 0) return false;
  if (requested_) return true;
  unsigned char state = nav_->crowd()->getAgent(crowdIndex_)->targetState;
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return 0.0f;
  if (crowdIndex_ < 0 || pathPending()) return kUnknownDistance;
  const dtCrowdAgent* agent = nav_->crowd()->getAgent(crowdIndex_);
  Vec3 at = ToVec3(agent->npos);
  if (arrived_) return glm::length(destination_ - at);
  if (agent->targetState == DT_CROWDAGENT_TARGET_FAILED) return kUnknownDistance;
  int frame = world().frameCount();
  if (remainingFrame_ == frame) return remaining_;
  // The result is kept for the rest of the frame, so repeated queries walk the path once.
  // SetDestination and AfterCrowdUpdate reset the stamp to -1, because either can make the value
  // stale within the same frame.
  remainingFrame_ = frame;
  // The crowd already knows the next few corners; when they reach the end of the
  // path their sum is the answer, otherwise walk the whole corridor.
  if (agent->ncorners > 0 && (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END)) {
    remaining_ = 0.0f;
    Vec3 previous = at;
    for (int i = 0; i < agent->ncorners; ++i) {
      Vec3 corner = ToVec3(&agent->cornerVerts[i * 3]);
      remaining_ += glm::length(corner - previous);
      previous = corner;
    }
    return remaining_;
  }
  // The known corners stop short of the end, so the length comes from the corridor's polygons
  // instead.
  const dtPathCorridor& corridor = agent->corridor;
  remaining_ = nav_->navMesh()->PathLength(at, ToVec3(corridor.getTarget()), corridor.getPath(),
                                           corridor.getPathCount());
  return remaining_;
}

bool NavMeshAgent::RemainingDistanceBelow(float distance) const {
  // Only a path in progress has a corridor end worth measuring to. The other cases go straight to
  // remainingDistance(), which answers them without walking a path.
  if (hasPath_ && crowdIndex_ >= 0 && !arrived_ && !pathPending()) {
    const dtCrowdAgent* agent = nav_->crowd()->getAgent(crowdIndex_);
    if (glm::length(ToVec3(agent->corridor.getTarget()) - ToVec3(agent->npos)) >= distance) return false;
  }
  return remainingDistance() < distance;
}

Vec3 NavMeshAgent::velocity() const {
  return crowdIndex_ >= 0 ? ToVec3(nav_->crowd()->getAgent(crowdIndex_)->vel) : Vec3(0.0f);
}

bool NavMeshAgent::Warp(const Vec3& position) {
  if (!nav_) return false;
  // The slot must be given up first, since JoinCrowd returns early while there is one, and the
  // position set before joining, since JoinCrowd searches from the transform. If no mesh is in
  // reach, the transform stays at position and the agent stays out of the crowd.
  LeaveCrowd();
  transform().SetPosition(position);
  return JoinCrowd();
}

void NavMeshAgent::ResetPath() {
  if (crowdIndex_ >= 0) nav_->crowd()->resetMoveTarget(crowdIndex_);
  // With hasPath_ cleared, a later JoinCrowd does not set out for the old destination.
  hasPath_ = requested_ = arrived_ = false;
}

void NavMeshAgent::BeforeCrowdUpdate() {
  if (crowdIndex_ < 0) return;
  PushParameters();
  if (transform().changeCount() == writtenChangeCount_) return;
  // Moved by someone else: the crowd owns positions, so a placement is a re-join.
  Vec3 crowdAt = ToVec3(nav_->crowd()->getAgent(crowdIndex_)->npos) + Vec3(0, baseOffset, 0);
  // A change that leaves the position within 0.001 of the crowd's is merely noted; a re-join would
  // give up the slot and request the path anew.
  if (glm::length(transform().position() - crowdAt) > 1e-3f)
    Warp(transform().position());
  else
    writtenChangeCount_ = transform().changeCount();
}

void NavMeshAgent::AfterCrowdUpdate(float dt) {
  if (crowdIndex_ < 0) return;
  requested_ = false;
  remainingFrame_ = -1;
  // The heading comes from the crowd velocity, so it is read before CheckArrival can zero that
  // velocity.
  FollowCrowd(dt);
  CheckArrival(dt);
}

void NavMeshAgent::FollowCrowd(float dt) {
  const dtCrowdAgent* agent = nav_->crowd()->getAgent(crowdIndex_);
  Transform& t = transform();
  t.SetPosition(ToVec3(agent->npos) + Vec3(0, baseOffset, 0));
  Vec3 flat(agent->vel[0], 0.0f, agent->vel[2]);
  // Below 0.05 units per second the direction is too weak to face. At 120 degrees per second and a
  // dt of 0.05 the turn is at most 6 degrees.
  if (glm::length(flat) > 0.05f) t.SetRotation(math::RotateTowards(t.rotation(), math::LookRotation(flat), angularSpeed * dt));
  // Taken after both writes, or the next BeforeCrowdUpdate would see them as a move from outside.
  writtenChangeCount_ = t.changeCount();
}

void NavMeshAgent::CheckArrival(float dt) {
  if (!hasPath_ || arrived_ || pathPending()) return;
  const dtCrowdAgent* agent = nav_->crowd()->getAgent(crowdIndex_);
  if (agent->targetState == DT_CROWDAGENT_TARGET_FAILED) {
    EndPathHere();
    return;
  }
  Vec3 at = ToVec3(agent->npos);
  // With a stoppingDistance of 0 the agent would have to hit the point exactly, so 0.05 is the
  // least used.
  float stop = std::max(stoppingDistance, kArrivalTolerance);
  // The path is never shorter than the straight line: skip the path walk while far away.
  if (glm::length(ToVec3(agent->corridor.getTarget()) - at) <= stop && remainingDistance() <= stop) {
    Stop();
    arrived_ = true;
    return;
  }
  // Progress along the path, looked at now and then: getting no closer for a
  // while means blocked.
  if ((progressClock_ += dt) < kProgressCheckSeconds) return;
  float remaining = remainingDistance();
  // bestRemaining_ moves only on real progress, so slow gains add up. At 0.3 units per second four
  // checks gain 0.15, 0.30, 0.45 and 0.60, and the fourth resets the stuck time just before it
  // would reach 2 seconds.
  if (remaining < bestRemaining_ - kProgressDistance) {
    bestRemaining_ = remaining;
    stuckSeconds_ = 0.0f;
  } else {
    stuckSeconds_ += progressClock_;
  }
  progressClock_ = 0.0f;
  if (stuckSeconds_ >= kGiveUpSeconds) EndPathHere();
}

void NavMeshAgent::Stop() {
  nav_->crowd()->resetMoveTarget(crowdIndex_);
  // Halt at once rather than coast past the stopping point.
  dtCrowdAgent* agent = nav_->crowd()->getEditableAgent(crowdIndex_);
  for (float* v : {agent->vel, agent->dvel, agent->nvel}) v[0] = v[1] = v[2] = 0.0f;
}

void NavMeshAgent::EndPathHere() {
  Stop();
  // The destination moves to where the agent stands, so remainingDistance() reads 0 there instead
  // of the distance to a goal it gave up. hasPath_ stays true, as on a normal arrival.
  destination_ = ToVec3(nav_->crowd()->getAgent(crowdIndex_)->npos);
  arrived_ = true;
}
}  // namespace vantor
