#pragma once
// Base of every collider: the shape that touches others, solid or a trigger volume.
// A collider on an object with a Rigidbody, or below one, moves with that body;
// any other collider is static and follows its transform when moved.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

class btCollisionShape;

namespace vantor {

class Rigidbody;
struct ColliderState;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape in the object's own space.
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);

  // The body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The shape in Bullet's terms, sized for the object's world scale. Called by
  // the physics world when the collider is registered or changed.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
  // Only convex shapes can move on a dynamic body.
  virtual bool convex() const { return true; }

  ColliderState& state() const { return *state_; }

 protected:
  // Rebuilds the shape of a registered collider after a size change.
  void ShapeChanged();
  // A positive, finite size; anything else is reported and replaced by a tiny size.
  static float ValidSize(float value, const char* what);

 private:
  std::unique_ptr<ColliderState> state_;
  Vec3 center_{0.0f};
  bool isTrigger_ = false;
};

}  // namespace vantor
