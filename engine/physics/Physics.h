#pragma once
// Physics queries and settings of the current world, callable from anywhere in
// game code. Queries see the poses of the last physics step plus colliders
// added since; SyncTransforms brings moved transforms in first.
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "engine/core/Layers.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace vantor {

class Collider;
class PhysicsWorld;

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Colliders touching the sphere, written into results (never more than its size)
  // in a stable order; returns how many were written.
  static int OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Collider*> results,
                                   uint32_t layerMask = kAllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapCapsuleNonAlloc(const Vec3& point0, const Vec3& point1, float radius,
                                    std::span<Collider*> results, uint32_t layerMask = kAllLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The two colliders never touch (or touch again); pairs already touching part at once.
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider* a, const Collider* b);
  // The layer collision matrix; throws std::out_of_range for an index outside 0..31,
  // reports an unknown layer name and changes nothing.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static void IgnoreLayerCollision(std::string_view a, std::string_view b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static bool GetIgnoreLayerCollision(std::string_view a, std::string_view b);

  static Vec3 gravity();
  static void SetGravity(const Vec3& gravity);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static void SyncTransforms();

 private:
  static PhysicsWorld& Current();
};

}  // namespace vantor
