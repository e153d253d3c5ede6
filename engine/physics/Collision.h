#pragma once
// What a component learns when its object starts touching another.
#include <array>

#include "engine/core/MathUtil.h"

namespace vantor {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};  // points from the other collider toward this one
  float separation = 0.0f;        // negative while penetrating
};

struct Collision {
  static constexpr int kMaxContacts = 4;

  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the other collider's body, if it has one
  Vec3 relativeVelocity{0.0f};       // the other's velocity minus ours, just before the contact
  std::array<ContactPoint, kMaxContacts> contacts{};  // deepest first
  int contactCount = 0;

  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace vantor
