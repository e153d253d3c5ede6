#pragma once
// Drives its object over the navmesh toward a destination, keeping apart from
// other agents; moves and turns the transform every frame. Setting the
// transform directly places the agent there (a teleport).
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

struct dtCrowdAgentParams;

namespace vantor {

class NavWorld;

class NavMeshAgent : public Component {
 public:
  static constexpr float kUnknownDistance = std::numeric_limits<float>::infinity();

  float speed = 3.5f;          // units per second
  float acceleration = 8.0f;   // units per second squared
  float angularSpeed = 120.0f; // degrees per second
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;     // transform height above the mesh

  // Goes to the nearest point on the mesh to target. False when the agent is not
  // on a navmesh or nothing walkable lies near the target.
  bool SetDestination(const Vec3& target);
  const Vec3& destination() const { return destination_; }
  // A destination was set and its path is not complete yet.
  bool pathPending() const;
  // Along the current path; infinity while it is unknown (pending or failed), 0 with no path.
  float remainingDistance() const;
  // remainingDistance() < distance; the path is not walked while the straight line
  // to its end is already that long.
  bool RemainingDistanceBelow(float distance) const;
  bool hasPath() const { return hasPath_; }
  Vec3 velocity() const;
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // Places the agent at the nearest point of the mesh, keeping its destination.
  bool Warp(const Vec3& position);
  void ResetPath();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class NavWorld;
  bool JoinCrowd();
  void LeaveCrowd();
  void FillParameters(dtCrowdAgentParams& params);
  void PushParameters();
  void Stop();
  void BeforeCrowdUpdate();
  void AfterCrowdUpdate(float dt);
  void FollowCrowd(float dt);
  void CheckArrival(float dt);
  void EndPathHere();

  NavWorld* nav_ = nullptr;
  int crowdIndex_ = -1;
  Vec3 destination_{0.0f};
  bool hasPath_ = false;
  bool requested_ = false;  // asked of the crowd, which answers at its next update
  bool arrived_ = false;
  float stuckSeconds_ = 0.0f;
  float progressClock_ = 0.0f;
  float bestRemaining_ = kUnknownDistance;
  uint32_t writtenChangeCount_ = 0;
  static constexpr int kPushedCount = 4;
  float pushed_[kPushedCount] = {-1, -1, -1, -1};
  mutable int remainingFrame_ = -1;
  mutable float remaining_ = 0.0f;
};

}  // namespace vantor
