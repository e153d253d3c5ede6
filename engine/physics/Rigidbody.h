#pragma once
// A simulated body. Dynamic bodies are moved by the physics world and write their
// pose back into the transform after every step; kinematic bodies follow their
// transform. Colliders on the same object and on its children move with it.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor {

struct RigidbodyState;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const;
  void SetMass(float mass);  // positive and finite, else reported and ignored
  float drag() const;
  void SetDrag(float drag);  // per second; 0 = none
  float angularDrag() const;
  void SetAngularDrag(float drag);
  bool isKinematic() const;
  void SetKinematic(bool kinematic);
  bool useGravity() const;
  void SetUseGravity(bool gravity);
  RigidbodyConstraints constraints() const;
  void SetConstraints(RigidbodyConstraints constraints);

  Vec3 velocity() const;
  void SetVelocity(const Vec3& velocity);
  Vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vec3& velocity);
  Vec3 position() const;
  void SetPosition(const Vec3& position);  // teleports body and transform
  Quat rotation() const;
  void SetRotation(const Quat& rotation);  // teleports body and transform

  // Force: continuous over the next step (mass-dependent); Acceleration: the same
  // ignoring mass; Impulse and VelocityChange: at once. Ignored on kinematic bodies.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // Kinematic bodies travel there during the next step (pushing what they meet);
  // dynamic bodies are placed there.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  RigidbodyState& state() const { return *state_; }

 private:
  friend class PhysicsWorld;
  void ApplyMassAndFlags();
  std::unique_ptr<RigidbodyState> state_;
};

}  // namespace vantor
