// Shape and ray queries of the physics world.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsObjects.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace vantor {
namespace {

constexpr float kMaxRayLength = 1e5f;

bool Accepts(const Collider& c, uint32_t layerMask, bool triggers) {
  return ((layerMask >> c.state().layer) & 1u) && (triggers || !c.isTrigger());
}

// Cheap rejection of whole objects before any narrow-phase work. A body with
// several colliders passes; each of them is checked once Bullet names the child.
bool MayAccept(const btCollisionObject& o, uint32_t layerMask, bool triggers) {
  if (!DescribeObject(o).known) return false;
  const Collider* c = ColliderOf(o, -1);
  return !c || Accepts(*c, layerMask, triggers);
}

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const btCollisionObject& probe, uint32_t mask, bool triggers, std::vector<Collider*>& hits)
      : probe_(probe), mask_(mask), triggers_(triggers), hits_(hits) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != &probe_ && MayAccept(*o, mask_, triggers_);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0.0f) return 0;
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == &probe_ ? w1 : w0;
    Collider* c = ColliderOf(*other->getCollisionObject(), other->m_index);
    if (c && Accepts(*c, mask_, triggers_)) hits_.push_back(c);
    return 0;
  }

 private:
  const btCollisionObject& probe_;
  uint32_t mask_;
  bool triggers_;
  std::vector<Collider*>& hits_;
};

class ClosestRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  ClosestRay(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
      : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MayAccept(*static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_, triggers_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = ColliderOf(*r.m_collisionObject, child);
    if (!c || !Accepts(*c, mask_, triggers_)) return m_closestHitFraction;
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  Collider* collider = nullptr;

 private:
  uint32_t mask_;
  bool triggers_;
};

bool ValidQuery(const Vec3& a, const Vec3& b, float radius) {
  if (bullet::IsFinite(a) && bullet::IsFinite(b) && std::isfinite(radius) && radius >= 0.0f) return true;
  Log::Error("physics query with a position or radius that is not a finite number: nothing found");
  return false;
}

}  // namespace

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
  return triggers == QueryTriggerInteraction::Collide ||
         (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

int PhysicsWorld::Overlap(btCollisionObject& probe, std::span<Collider*> results, uint32_t layerMask, bool triggers) {
  queryHits_.clear();
  OverlapCollector collector(probe, layerMask, triggers, queryHits_);
  scene_->world().contactTest(&probe, collector);
  // Registration order, so the same scene always answers in the same order.
  std::sort(queryHits_.begin(), queryHits_.end(),
            [](const Collider* x, const Collider* y) { return x->state().id < y->state().id; });
  queryHits_.erase(std::unique(queryHits_.begin(), queryHits_.end()), queryHits_.end());
  size_t count = std::min(queryHits_.size(), results.size());
  std::copy_n(queryHits_.begin(), count, results.begin());
  return static_cast<int>(count);
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results, uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
  if (results.empty() || !ValidQuery(center, center, radius)) return 0;
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bullet::ToBt(center)));
  return Overlap(probe, results, layerMask, HitsTriggers(triggers));
}

int PhysicsWorld::OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, std::span<Collider*> results,
                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
  if (results.empty() || !ValidQuery(point0, point1, radius)) return 0;
  Vec3 axis = point1 - point0;
  float length = glm::length(axis);
  if (length < 1e-5f) return OverlapSphere(point0, radius, results, layerMask, triggers);
  btCapsuleShape capsule(std::max(radius, 1e-4f), length);
  btCollisionObject probe;
  probe.setCollisionShape(&capsule);
  btQuaternion turn = shortestArcQuat(btVector3(0, 1, 0), bullet::ToBt(axis / length));
  probe.setWorldTransform(btTransform(turn, bullet::ToBt(0.5f * (point0 + point1))));
  return Overlap(probe, results, layerMask, HitsTriggers(triggers));
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
  if (!ValidQuery(origin, direction, 0.0f) || std::isnan(maxDistance) || maxDistance <= 0.0f) return false;
  Vec3 dir = math::Normalize(direction);
  if (dir == Vec3(0.0f)) return false;
  float length = std::min(maxDistance, kMaxRayLength);
  btVector3 from = bullet::ToBt(origin), to = bullet::ToBt(origin + dir * length);
  ClosestRay ray(from, to, layerMask, HitsTriggers(triggers));
  scene_->world().rayTest(from, to, ray);
  if (!ray.hasHit() || !ray.collider) return false;
  if (hit) {
    hit->point = bullet::ToVec3(ray.m_hitPointWorld);
    hit->normal = math::Normalize(bullet::ToVec3(ray.m_hitNormalWorld));
    hit->distance = ray.m_closestHitFraction * length;
    hit->collider = ray.collider;
    hit->rigidbody = ray.collider->attachedRigidbody();
  }
  return true;
}

}  // namespace vantor
