/*
 * Holds one hit by value; its raw pointers own nothing and start null.
 */
#pragma once
#include "engine/core/MathUtil.h"

namespace vantor {

class Collider;
class Rigidbody;

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
};

}  // namespace vantor
