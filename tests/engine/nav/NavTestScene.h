#pragma once
#include <memory>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "tests/support/TestWorld.h"

namespace vantor::testing {

// A flat 60 x 60 floor with one wide wall across the middle (x -15..15 at z 0).
inline NavMeshSource WallScene() {
  NavMeshSource s;
  s.AddGround(-30, -30, 30, 30);
  s.AddBox({0, 1, 0}, {30, 2, 2});
  return s;
}

inline NavMeshAgent* AddAgent(TestWorld& tw, const Vec3& at, float radius = 1.2f) {
  GameObject* o = tw.Create("Agent");
  o->transform().SetPosition(at);
  auto* agent = o->AddComponent<NavMeshAgent>();
  agent->radius = radius;
  agent->speed = 8.0f;
  agent->acceleration = 20.0f;
  agent->angularSpeed = 360.0f;
  agent->Warp(at);  // applies the settings above
  return agent;
}

}  // namespace vantor::testing
