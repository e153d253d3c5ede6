// Shape and ray queries of the physics world.
#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

#include <LinearMath/btAabbUtil2.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsObjects.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryGrid.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"

namespace vantor {
namespace {

constexpr float kMaxRayLength = 1e5f;

bool Accepts(const Collider& c, uint32_t layerMask, bool triggers) {
  return ((layerMask >> c.state().layer) & 1u) && (triggers || !c.isTrigger());
}

// Cheap rejection of whole objects before any narrow-phase work: first by the
// layers in the broadphase group, without touching the object. A body with
// several colliders passes; each of them is checked once its child is known.
bool MayAccept(const btBroadphaseProxy& proxy, uint32_t layerMask, bool triggers) {
  if (!(static_cast<uint32_t>(proxy.m_collisionFilterGroup) & layerMask)) return false;
  const auto& o = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
  if (!IsTagged(o)) return false;
  const Collider* c = ColliderOf(o, -1);
  return !c || Accepts(*c, layerMask, triggers);
}

// Narrow phase by Bullet, for the shapes ShapeOverlap does not know (meshes).
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const btCollisionObject& probe, uint32_t mask, bool triggers, std::vector<QueryHit>& hits)
      : probe_(probe), mask_(mask), triggers_(triggers), hits_(hits) {}

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0.0f) return 0;
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == &probe_ ? w1 : w0;
    Collider* c = ColliderOf(*other->getCollisionObject(), other->m_index);
    if (c && Accepts(*c, mask_, triggers_)) hits_.push_back({c->state().id, c});
    return 0;
  }

 private:
  const btCollisionObject& probe_;
  uint32_t mask_;
  bool triggers_;
  std::vector<QueryHit>& hits_;
};

// The probe as a Bullet object, for the narrow phase of unknown shapes.
class ProbeObject {
 public:
  explicit ProbeObject(const QueryProbe& probe) {
    const btVector3 axis = probe.b - probe.a;
    const btScalar length = axis.length();
    btQuaternion turn = btQuaternion::getIdentity();
    if (length > 0) {
      shape_.emplace<btCapsuleShape>(probe.radius, length);
      turn = shortestArcQuat(btVector3(0, 1, 0), axis / length);
    } else {
      shape_.emplace<btSphereShape>(probe.radius);
    }
    object_.setCollisionShape(std::visit([](auto& s) -> btCollisionShape* { return &s; }, shape_));
    object_.setWorldTransform(btTransform(turn, 0.5f * (probe.a + probe.b)));
  }
  btCollisionObject& object() { return object_; }

 private:
  std::variant<btSphereShape, btCapsuleShape> shape_{std::in_place_type<btSphereShape>, 1.0f};
  btCollisionObject object_;
};

// Bullet's broadphase keeps moving objects in its first tree and those at rest in
// its second.
constexpr int kRestingSet = 1;

// The proxies of one broadphase tree in nodes that `enter` lets in. Bullet's own walk
// allocates its stack on every call; this one keeps it.
template <class Enter, class Visit>
void ForEachProxyOf(const btDbvt& tree, std::vector<const btDbvtNode*>& stack, Enter&& enter, Visit&& visit) {
  if (!tree.m_root) return;
  stack.assign(1, tree.m_root);
  while (!stack.empty()) {
    const btDbvtNode* node = stack.back();
    stack.pop_back();
    if (!enter(*node)) continue;
    if (node->isinternal()) {
      stack.push_back(node->childs[0]);
      stack.push_back(node->childs[1]);
    } else {
      visit(*static_cast<const btBroadphaseProxy*>(node->data));
    }
  }
}

// The proxies of the broadphase trees whose boxes touch the box (the resting tree
// only when `withResting`).
template <class Visit>
void ForEachProxyIn(const btDbvtBroadphase& broadphase, const btDbvtVolume& box, bool withResting,
                    std::vector<const btDbvtNode*>& stack, Visit&& visit) {
  const auto touches = [&box](const btDbvtNode& node) { return Intersect(node.volume, box); };
  for (int set = 0; set < 2; ++set)
    if (set != kRestingSet || withResting) ForEachProxyOf(broadphase.m_sets[set], stack, touches, visit);
}

// Everything the probe touches: the broadphase names the candidates, plain
// geometry decides for boxes, spheres and capsules, Bullet for the rest.
class OverlapScan {
 public:
  OverlapScan(btCollisionWorld& world, const QueryProbe& probe, uint32_t mask, bool triggers,
              std::vector<QueryHit>& hits)
      : world_(world), probe_(probe), mask_(mask), triggers_(triggers), hits_(hits) {}

  void operator()(const btBroadphaseProxy& proxy) {
    if (MayAccept(proxy, mask_, triggers_)) Test(*static_cast<const btCollisionObject*>(proxy.m_clientObject));
  }

 private:
  void Test(const btCollisionObject& o) {
    const btCollisionShape& shape = *o.getCollisionShape();
    if (!shape.isCompound()) {
      std::optional<bool> touches = ProbeTouches(probe_, shape, o.getWorldTransform());
      if (!touches) return Fallback(o);
      if (*touches) Add(ColliderOf(o, -1));
      return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      std::optional<bool> touches =
          ProbeTouches(probe_, *compound.getChildShape(i), o.getWorldTransform() * compound.getChildTransform(i));
      if (!touches) return Fallback(o);  // finds the children above again; duplicates go later
      if (*touches) Add(ColliderOf(o, i));
    }
  }

  void Add(Collider* c) {
    if (c && Accepts(*c, mask_, triggers_)) hits_.push_back({c->state().id, c});
  }

  void Fallback(const btCollisionObject& o) {
    if (!fallbackProbe_) fallbackProbe_.emplace(probe_);
    OverlapCollector collector(fallbackProbe_->object(), mask_, triggers_, hits_);
    world_.contactPairTest(&fallbackProbe_->object(), const_cast<btCollisionObject*>(&o), collector);
  }

  btCollisionWorld& world_;
  const QueryProbe& probe_;
  uint32_t mask_;
  bool triggers_;
  std::vector<QueryHit>& hits_;
  std::optional<ProbeObject> fallbackProbe_;
};

class ClosestRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  ClosestRay(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
      : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return MayAccept(*proxy, mask_, triggers_); }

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

// The candidates come from the grid, each culled and tested as Bullet's own ray test
// does it (btCollisionWorld::rayTest, btDbvt::rayTestInternal): the same slab test of
// its leaf volume, then the same narrow test.
bool RayHitsIndexed(QueryGrid& grid, const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                    uint32_t layerMask, ClosestRay& ray) {
  btTransform fromPose, toPose;
  fromPose.setIdentity();
  fromPose.setOrigin(from);
  toPose.setIdentity();
  toPose.setOrigin(to);
  btVector3 direction = to - from;
  direction.normalize();
  btVector3 inverse;
  unsigned int signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
    signs[i] = inverse[i] < btScalar(0);
  }
  const btScalar lambdaMax = direction.dot(to - from);
  // The segment's box, a little wider so rounding in the slab test loses no candidate.
  btVector3 low = from, high = from;
  low.setMin(to);
  high.setMax(to);
  const btVector3 slack(0.01f, 0.01f, 0.01f);
  const btDbvtVolume box = btDbvtVolume::FromMM(low - slack, high + slack);
  const btVector3 none(0, 0, 0);
  grid.ForEachProxyIn(broadphase, box, layerMask, [&](const btBroadphaseProxy& proxy, const btDbvtVolume& volume) {
    if (ray.m_closestHitFraction == btScalar(0)) return false;
    const btVector3 bounds[2] = {volume.Mins() - none, volume.Maxs() - none};
    btScalar tmin = 1;
    if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0, lambdaMax)) return true;
    auto* object = static_cast<btCollisionObject*>(proxy.m_clientObject);
    if (ray.needsCollision(object->getBroadphaseHandle()))
      btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                      object->getWorldTransform(), ray);
    return true;
  });
  return ray.hasHit() && ray.collider;
}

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

uint32_t PhysicsWorld::RestingLayers() {
  if (restingLayersKnown_) return restingLayers_;
  restingLayers_ = 0;
  ForEachProxyOf(scene_->broadphase().m_sets[kRestingSet], queryStack_, [](const btDbvtNode&) { return true; },
                 [this](const btBroadphaseProxy& proxy) {
                   restingLayers_ |= static_cast<uint32_t>(proxy.m_collisionFilterGroup);
                 });
  restingLayersKnown_ = true;
  return restingLayers_;
}

int PhysicsWorld::Overlap(const QueryProbe& probe, std::span<Collider*> results, uint32_t layerMask,
                          bool triggers) {
  queryHits_.clear();
  const btVector3 reach(probe.radius, probe.radius, probe.radius);
  btVector3 low = probe.a, high = probe.a;
  low.setMin(probe.b);
  high.setMax(probe.b);
  const btDbvtVolume box = btDbvtVolume::FromMM(low - reach, high + reach);
  OverlapScan scan(scene_->world(), probe, layerMask, triggers, queryHits_);
  bool ordered = false;
  if (grid_->Covers(layerMask))
    ordered = grid_->Collect(scene_->broadphase(), box, probe, layerMask, triggers, queryHits_, scan);
  else
    ForEachProxyIn(scene_->broadphase(), box, (RestingLayers() & layerMask) != 0, queryStack_, scan);
  // Registration order, so the same scene always answers in the same order.
  if (!ordered) {
    std::sort(queryHits_.begin(), queryHits_.end(),
              [](const QueryHit& x, const QueryHit& y) { return x.id < y.id; });
    queryHits_.erase(std::unique(queryHits_.begin(), queryHits_.end(),
                                 [](const QueryHit& x, const QueryHit& y) { return x.collider == y.collider; }),
                     queryHits_.end());
  }
  const size_t count = std::min(queryHits_.size(), results.size());
  for (size_t i = 0; i < count; ++i) results[i] = queryHits_[i].collider;
  return static_cast<int>(count);
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results, uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
  if (results.empty() || !ValidQuery(center, center, radius)) return 0;
  const btVector3 at = bullet::ToBt(center);
  return Overlap({at, at, std::max(radius, 1e-4f)}, results, layerMask, HitsTriggers(triggers));
}

int PhysicsWorld::OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, std::span<Collider*> results,
                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
  if (results.empty() || !ValidQuery(point0, point1, radius)) return 0;
  if (glm::length(point1 - point0) < 1e-5f) return OverlapSphere(point0, radius, results, layerMask, triggers);
  return Overlap({bullet::ToBt(point0), bullet::ToBt(point1), std::max(radius, 1e-4f)}, results, layerMask,
                 HitsTriggers(triggers));
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
  if (!ValidQuery(origin, direction, 0.0f) || std::isnan(maxDistance) || maxDistance <= 0.0f) return false;
  Vec3 dir = math::Normalize(direction);
  if (dir == Vec3(0.0f)) return false;
  float length = std::min(maxDistance, kMaxRayLength);
  btVector3 from = bullet::ToBt(origin), to = bullet::ToBt(origin + dir * length);
  ClosestRay ray(from, to, layerMask, HitsTriggers(triggers));
  // Whether anything is hit does not hang on the order the candidates come in; which
  // is hit first may, on a tie, so a ray that must tell walks the trees.
  if (!hit && grid_->Covers(layerMask)) return RayHitsIndexed(*grid_, scene_->broadphase(), from, to, layerMask, ray);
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
