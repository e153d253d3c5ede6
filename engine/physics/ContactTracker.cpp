#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsObjects.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyState.h"

namespace vantor {
namespace {

// A touching pair keeps touching while its points stay this close, so a resting
// contact that wobbles around zero does not re-enter every few steps.
constexpr float kKeepTouchingDistance = 0.02f;

Vec3 PreStepVelocity(const Collider& c) {
  const Rigidbody* body = c.state().body;
  return body ? bullet::ToVec3(body->state().preStepVelocity) : Vec3(0.0f);
}

void FillSide(Collision& out, Collider& self, Collider& other) {
  out.collider = &other;
  out.gameObject = &other.gameObject();
  out.rigidbody = other.state().body;
  out.relativeVelocity = PreStepVelocity(other) - PreStepVelocity(self);
}

// A predictive point names no child shape: the child of a body's compound nearest
// to where the mover arrived.
Collider* NearestChild(const btCollisionObject& object, const btVector3& point) {
  const btCompoundShape* compound = object.getCollisionShape()->isCompound()
                                        ? static_cast<const btCompoundShape*>(object.getCollisionShape())
                                        : nullptr;
  if (!compound) return ColliderOf(object, 0);
  int best = 0;
  btScalar bestDistance = BT_LARGE_FLOAT;
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    btVector3 lo, hi;
    compound->getChildShape(i)->getAabb(object.getWorldTransform() * compound->getChildTransform(i), lo, hi);
    btVector3 nearest = point;
    nearest.setMax(lo);
    nearest.setMin(hi);
    const btScalar d = nearest.distance2(point);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return ColliderOf(object, best);
}

}  // namespace

bool ContactTracker::WasTouching(const Touch& t) const {
  Touch key = t;
  key.predictive = false;  // the first entry of the pair, whichever kind it was
  auto it = std::lower_bound(previous_.begin(), previous_.end(), key);
  return it != previous_.end() && it->SamePair(t);
}

void ContactTracker::Update(const DynamicsWorld& world, btDispatcher& dispatcher, std::vector<ContactEvent>& entered) {
  current_.clear();
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    float nearest = m->getContactPoint(0).getDistance();
    int nearestIndex = 0;
    int pushedIndex = -1;  // the solver already stopped the bodies just short of each other
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (pushedIndex < 0 && p.getAppliedImpulse() > 0.0f) pushedIndex = k;
      if (p.getDistance() < nearest) {
        nearest = p.getDistance();
        nearestIndex = k;
      }
    }
    if (world.IsPredictive(m)) {
      if (pushedIndex < 0) continue;  // the sweep saw it ahead, but the step ended short of it
      const btManifoldPoint& p = m->getContactPoint(pushedIndex);
      Collider* a = NearestChild(*m->getBody0(), p.getPositionWorldOnB());
      Collider* b = NearestChild(*m->getBody1(), p.getPositionWorldOnB());
      if (!a || !b || a == b) continue;
      current_.push_back({std::min(a->state().id, b->state().id), std::max(a->state().id, b->state().id), m, a, b, true});
      continue;
    }
    if (nearest >= kKeepTouchingDistance) continue;
    const btManifoldPoint& p = m->getContactPoint(nearestIndex);
    Collider* a = ColliderOf(*m->getBody0(), p.m_index0);
    Collider* b = ColliderOf(*m->getBody1(), p.m_index1);
    if (!a || !b || a == b) continue;
    Touch t{std::min(a->state().id, b->state().id), std::max(a->state().id, b->state().id), m, a, b};
    if (nearest < 0.0f || pushedIndex >= 0 || WasTouching(t)) current_.push_back(t);
  }
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end(), [](const Touch& x, const Touch& y) { return x.SamePair(y); }),
                 current_.end());
  for (const Touch& t : current_)
    if (!WasTouching(t)) entered.push_back(MakeEvent(t));
  previous_.swap(current_);
}

ContactEvent ContactTracker::MakeEvent(const Touch& t) {
  ContactEvent e;
  e.a = t.a;
  e.b = t.b;
  e.trigger = t.a->isTrigger() || t.b->isTrigger();
  FillSide(e.forA, *t.a, *t.b);
  FillSide(e.forB, *t.b, *t.a);
  // Deepest point first; Bullet's normal points from body 1 toward body 0.
  int n = std::min(t.manifold->getNumContacts(), Collision::kMaxContacts);
  std::array<int, Collision::kMaxContacts> order{};
  for (int k = 0; k < n; ++k) {
    int j = k;
    float depth = t.manifold->getContactPoint(k).getDistance();
    for (; j > 0 && t.manifold->getContactPoint(order[static_cast<size_t>(j - 1)]).getDistance() > depth; --j)
      order[static_cast<size_t>(j)] = order[static_cast<size_t>(j - 1)];
    order[static_cast<size_t>(j)] = k;
  }
  for (int k = 0; k < n; ++k) {
    const btManifoldPoint& p = t.manifold->getContactPoint(order[static_cast<size_t>(k)]);
    // A predictive point runs from where the mover began the step (A) to where it met the other (B).
    Vec3 point = t.predictive ? bullet::ToVec3(p.getPositionWorldOnB())
                              : 0.5f * (bullet::ToVec3(p.getPositionWorldOnA()) + bullet::ToVec3(p.getPositionWorldOnB()));
    Vec3 normal = bullet::ToVec3(p.m_normalWorldOnB);
    float separation = t.predictive ? 0.0f : p.getDistance();
    e.forA.contacts[static_cast<size_t>(k)] = {point, normal, separation};
    e.forB.contacts[static_cast<size_t>(k)] = {point, -normal, separation};
  }
  e.forA.contactCount = e.forB.contactCount = n;
  return e;
}

}  // namespace vantor
