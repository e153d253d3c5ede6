#pragma once
// Navigation of one world: the scene's navmesh and the crowd that moves every
// enabled NavMeshAgent over it, once per frame after the frame's updates.
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

class dtCrowd;

namespace vantor {

class NavMeshAgent;

class NavWorld : public WorldSystem {
 public:
  static constexpr int kMaxAgents = 512;
  // Sizes the crowd's neighbour grid (cells of three radii): keep it near the
  // largest agent, or dense crowds overflow the neighbour search and overlap.
  static constexpr float kMaxAgentRadius = 1.5f;

  explicit NavWorld(World& world);
  ~NavWorld() override;

  static NavWorld& Of(World& world) { return world.GetOrAddSystem<NavWorld>(); }

  // Takes the scene's navmesh; agents already enabled are placed on it.
  void SetNavMesh(std::unique_ptr<NavMesh> mesh);
  NavMesh* navMesh() const { return mesh_.get(); }

  void EndFrame() override;
  int order() const override { return -100; }  // agents move before anything draws
  // One crowd update of dt seconds (clamped and split into short steps), then
  // every agent's transform follows its crowd agent.
  void Update(float dt);

  // Registration, called by the agents.
  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);
  dtCrowd* crowd() const { return crowd_; }
  size_t agentCount() const { return agents_.size(); }

 private:
  std::unique_ptr<NavMesh> mesh_;
  dtCrowd* crowd_ = nullptr;
  std::vector<NavMeshAgent*> agents_;
};

}  // namespace vantor
