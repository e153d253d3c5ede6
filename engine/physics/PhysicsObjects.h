#pragma once
// How our colliders and bodies are recognised inside Bullet (internal to engine/physics).
#include <btBulletCollisionCommon.h>

namespace vantor {

class Collider;
class Rigidbody;

// What a Bullet collision object stands for, read by the pair filter and the queries.
struct ObjectInfo {
  bool known = false;
  int layer = 0;
  const Rigidbody* body = nullptr;
  bool trigger = false;
  bool dynamic = false;
};

void TagObject(btCollisionObject& object, Collider& collider);
void TagObject(btCollisionObject& object, Rigidbody& body);
ObjectInfo DescribeObject(const btCollisionObject& object);
// The object stands for one of our colliders or bodies.
bool IsTagged(const btCollisionObject& object);
// The collider an object stands for; childIndex picks among a body's solid colliders.
Collider* ColliderOf(const btCollisionObject& object, int childIndex);
Rigidbody* BodyOf(const btCollisionObject& object);

}  // namespace vantor
