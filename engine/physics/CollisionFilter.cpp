/*
 * Decides whether Bullet may form a pair from two overlapping objects, using the layer, body and
 * trigger facts that DescribeObject reads back from each one.
 */
#include "engine/physics/CollisionFilter.h"

#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsObjects.h"

namespace vantor {

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  if (!a || !b) return true;
  return ShouldPair(*a, *b);
}

bool CollisionFilter::ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const {
  ObjectInfo ia = DescribeObject(a), ib = DescribeObject(b);
  if (!ia.known || !ib.known) return true;
  if (ia.body && ia.body == ib.body) return false;
  if (!layers_.Collides(ia.layer, ib.layer)) return false;
  if (!a.checkCollideWith(&b) || !b.checkCollideWith(&a)) return false;
  if (ia.dynamic || ib.dynamic) return true;
  // With no dynamic side, a kinematic body against a static wall is dropped, while the same body
  // against a static trigger is kept.
  return (ia.trigger || ib.trigger) && (ia.body || ib.body);
}

}  // namespace vantor
