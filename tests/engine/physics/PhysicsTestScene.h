/*
 * Sets up scenes through a TestWorld by creating a game object, placing it and then adding its
 * components, so that tests can run steps or queries and compare the collider pointers returned
 * here with what was reported.
 */
#pragma once
// Small builders for physics tests: static boxes, bodies and a recorder of callbacks.
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace vantor::testing {

// Keeps events in arrival order and never clears them, so a size of 1 after many steps means one
// enter. Triggers are stored as plain pointers that this class does not own.
class ContactRecorder : public Component {
 public:
  std::vector<Collision> collisions;
  std::vector<Collider*> triggers;
  void OnCollisionEnter(const Collision& c) override { collisions.push_back(c); }
  void OnTriggerEnter(Collider& other) override { triggers.push_back(&other); }
};

inline BoxCollider* AddBox(TestWorld& tw, const char* name, const Vec3& position, const Vec3& size, int layer = 0) {
  GameObject* o = tw.Create(name);
  o->layer = layer;
  o->transform().SetPosition(position);
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize(size);
  return box;
}

// The Rigidbody is added and made kinematic before the collider exists.
inline SphereCollider* AddBall(TestWorld& tw, const char* name, const Vec3& position, float radius,
                               bool kinematic = false) {
  GameObject* o = tw.Create(name);
  o->transform().SetPosition(position);
  auto* body = o->AddComponent<Rigidbody>();
  body->SetKinematic(kinematic);
  auto* ball = o->AddComponent<SphereCollider>();
  ball->SetRadius(radius);
  return ball;
}

}  // namespace vantor::testing
