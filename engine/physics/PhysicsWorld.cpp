/*
 * Keeps a Bullet scene in step with the object tree and carries the results back. Registering a
 * collider either merges it into the shape of the nearest body above it or, for statics and
 * triggers, gives it a collision object of its own. Each fixed step runs in a set order: advance
 * kinematic glides, pull changed transforms in, step Bullet, write dynamic poses back, then
 * deliver new contacts to components. Pose stamps tell the sync what has moved, so code that
 * writes a transform from physics must renew the stamp too.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Fnv1a.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsObjects.h"
#include "engine/physics/QueryGrid.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyState.h"

namespace vantor {
namespace {

// A kinematic body moved farther than this in one step was placed, not driven:
// it jumps without sweeping everything between with a huge velocity.
constexpr float kKinematicTeleportDistance = 5.0f;
constexpr int kMask = btBroadphaseProxy::AllFilter;

// An object's broadphase group holds the layers of the colliders it stands for,
// so a query passes over other layers without looking at the object. Pairs are
// decided by the collision filter, which reads no groups.
int LayerGroup(int layer) { return static_cast<int>(1u << layer); }

// A body on layer 0 with a solid collider on layer 3 gets bits 1 and 8, so 9, and queries for
// either layer reach it.
int BodyGroup(const RigidbodyState& b) {
  uint32_t layers = 1u << b.layer;
  for (const Collider* c : b.solids) layers |= 1u << c->state().layer;
  return static_cast<int>(layers);
}

// Changes whenever this transform or one above it (up to stop) changes its local
// pose or its parent, so an unchanged pose costs one walk up the chain.
uint64_t PoseStamp(const Transform& t, const Transform* stop = nullptr) {
  Fnv1a f;
  // With a body's transform as stop, the walk ends below it, so the body's own motion leaves the
  // stamps of its attached colliders unchanged.
  for (const Transform* p = &t; p && p != stop; p = p->parent()) {
    f.Mix(p->changeCount());
    f.Mix(reinterpret_cast<uintptr_t>(p->parent()));
  }
  return f.h;
}

btTransform ObjectPose(const Transform& t) { return bullet::ToBt(t.position(), t.rotation()); }

// A Bullet pose carries no scale, which is why scale goes into the shape through CreateShape
// instead.
btTransform ColliderPose(const Collider& c) {
  const Transform& t = c.transform();
  return bullet::ToBt(t.TransformPoint(c.center()), t.rotation());
}

// A quaternion and its negative are the same rotation, so W may be near 1 or near -1.
bool IsIdentity(const btTransform& x) {
  return x.getOrigin().length2() < 1e-10f && std::abs(x.getRotation().getW()) > 1.0f - 1e-6f;
}

bool FinitePose(const Transform& t, const char* what) {
  if (bullet::IsFinite(t.position()) && bullet::IsFinite(t.rotation())) return true;
  Log::Errorf("{} on \"{}\": transform is not a finite number; its physics pose is left as it was", what,
              t.gameObject().name);
  return false;
}

void ConfigureContinuousCollision(btRigidBody& rb, bool dynamic) {
  const btCollisionShape* shape = rb.getCollisionShape();
  // A zero threshold turns Bullet's sweep off. Compounds end up here too, since Bullet does not
  // class them as convex.
  if (!dynamic || !shape->isConvex()) {
    rb.setCcdMotionThreshold(0.0f);
    rb.setCcdSweptSphereRadius(0.0f);
    return;
  }
  btVector3 lo, hi;
  shape->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 half = 0.5f * (hi - lo);
  // If the smallest half extent is 0.5, the sweep starts above 0.5 of motion per step and uses a
  // sphere of radius 0.45.
  float smallest = std::min({half.x(), half.y(), half.z()});
  // Sweep only when a step moves the body more than its own half size, with a
  // sphere a little inside the shape so the clamped body still touches.
  rb.setCcdMotionThreshold(smallest);
  rb.setCcdSweptSphereRadius(0.9f * smallest);
}

template <class F>
void SendToObjects(Collider& self, F&& call) {
  GameObject* targets[2] = {&self.gameObject(), nullptr};
  if (Rigidbody* body = self.state().body; body && &body->gameObject() != targets[0]) targets[1] = &body->gameObject();
  for (GameObject* target : targets) {
    if (!target || !target->activeInHierarchy()) continue;
    std::vector<Component*> list = target->GetComponents<Component>();
    // A handler may destroy or disable components further down the list, so they are held as Refs
    // and each is resolved and checked again just before its call.
    std::vector<Ref<Component>> refs(list.begin(), list.end());
    for (const Ref<Component>& ref : refs)
      if (Component* c = ref.get(); c && c->enabled() && c->gameObject().activeInHierarchy()) call(*c);
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& /*world*/)
    : scene_(std::make_unique<BulletScene>(layers_)), grid_(std::make_unique<QueryGrid>()) {}

void PhysicsWorld::SetIndexedLayers(uint32_t layers) { grid_->SetLayers(layers); }
uint32_t PhysicsWorld::indexedLayers() const { return grid_->layers(); }

void PhysicsWorld::Touch(int group) { grid_->Touch(group); }
// Reads the layers from the broadphase proxy, so it has to run while the object is still in the
// Bullet world; without a proxy it does nothing.
void PhysicsWorld::Touch(const btCollisionObject& object) {
  if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle()) grid_->Touch(proxy->m_collisionFilterGroup);
}

// Remembers the last world asked for, so repeated calls for one world skip the system lookup.
PhysicsWorld& PhysicsWorld::Of(World& world) {
  if (&world != lastWorld_) {
    lastPhysics_ = &world.GetOrAddSystem<PhysicsWorld>();
    lastWorld_ = &world;
  }
  return *lastPhysics_;
}

PhysicsWorld::~PhysicsWorld() {
  // Clears the remembered pair, or a later World at the same address would be handed this
  // destroyed system.
  if (lastPhysics_ == this) {
    lastWorld_ = nullptr;
    lastPhysics_ = nullptr;
  }
  // Normally empty: a world destroys its objects before its systems.
  for (Rigidbody* body : bodies_) {
    for (Collider* c : body->state().solids) c->state().world = nullptr;
    for (Collider* c : body->state().triggers) c->state().world = nullptr;
    body->state().world = nullptr;
  }
  for (Collider* c : statics_) c->state().world = nullptr;
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  if (!bullet::IsFinite(gravity)) {
    Log::Error("physics gravity is not a finite number, ignored");
    return;
  }
  gravity_ = gravity;
  scene_->world().setGravity(bullet::ToBt(gravity));
}

// --- registration ----------------------------------------------------------

Rigidbody* PhysicsWorld::FindBody(Collider& c) const {
  // The nearest registered body wins, starting with the collider's own object. A body whose world
  // is not this one is passed over, and Add and Remove for bodies rely on that.
  for (Transform* t = &c.transform(); t; t = t->parent())
    if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>(); body && body->state().world == this) return body;
  return nullptr;
}

void PhysicsWorld::Add(Collider& collider) { AddCollider(collider, false); }
void PhysicsWorld::Remove(Collider& collider) { RemoveCollider(collider, false); }

// Keeps the collider's id, so its place in query order stays and the contact tracker still
// recognises a touching pair instead of reporting it as new.
void PhysicsWorld::Rebuild(Collider& collider) {
  if (collider.state().world != this) return;
  RemoveCollider(collider, true);
  AddCollider(collider, true);
}

void PhysicsWorld::AddCollider(Collider& c, bool keepId) {
  ColliderState& s = c.state();
  if (s.world) return;
  s.world = this;
  // Ids start out as 0 on a collider, so 0 means none was given yet.
  if (!keepId || s.id == 0) s.id = nextId_++;
  s.layer = c.gameObject().layer;
  s.scale = c.transform().lossyScale();
  s.shape = c.CreateShape(s.scale);
  Rigidbody* body = FindBody(c);
  // A concave trigger may follow a dynamic body, because it gets its own object instead of joining
  // the body's shape.
  if (body && !c.convex() && !c.isTrigger() && !body->state().kinematic) {
    Log::Errorf("mesh collider on \"{}\" cannot move with a dynamic body; it stays where it is", c.gameObject().name);
    body = nullptr;
  }
  if (body)
    AttachToBody(c, *body);
  else
    MakeStatic(c);
  // Bullet's ignore entries belong to collision objects, so a collider that has just received one
  // must have them set again from its own list.
  for (Collider* partner : s.ignored)
    if (partner->state().world == this) SetIgnoreFlags(c, *partner, true, false);
}

void PhysicsWorld::RemoveCollider(Collider& c, bool keepId) {
  ColliderState& s = c.state();
  if (s.world != this) return;
  // Ignore entries come off while s.object and s.body are still set, as both are cleared below.
  for (Collider* partner : s.ignored)
    if (partner->state().world == this) SetIgnoreFlags(c, *partner, false, false);
  if (s.object) {
    Touch(*s.object);
    scene_->world().removeCollisionObject(s.object.get());
  }
  if (s.body) {
    RigidbodyState& b = s.body->state();
    if (s.object) {
      std::erase(b.triggers, &c);
    } else {
      std::erase(b.solids, &c);
      RebuildBodyShape(*s.body);
    }
  } else {
    // The last static fills the freed slot and learns its new index: removing slot 1 of 4 moves
    // slot 3 into 1. The order of the list is not kept.
    statics_[s.listIndex] = statics_.back();
    statics_[s.listIndex]->state().listIndex = s.listIndex;
    statics_.pop_back();
  }
  // The object points at the shape, so it is destroyed first. A solid collider's body has already
  // been given another shape by RebuildBodyShape.
  s.object.reset();
  s.shape.reset();
  s.body = nullptr;
  s.world = nullptr;
  s.childIndex = -1;
  if (!keepId) s.id = 0;
}

void PhysicsWorld::AddOwnObject(Collider& c) {
  ColliderState& s = c.state();
  s.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *s.object;
  o.setCollisionShape(s.shape.get());
  if (s.body)
    o.setWorldTransform(s.body->state().body->getWorldTransform() * s.offset);
  else
    o.setWorldTransform(FinitePose(c.transform(), "collider") ? ColliderPose(c) : btTransform::getIdentity());
  TagObject(o, c);
  int flags = c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  // An object with a body here is a trigger that follows it. It is kinematic because MoveTriggers
  // sets its pose, and it stays awake because Bullet skips pairs in which both sides sleep.
  if (s.body) {
    o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    o.setActivationState(DISABLE_DEACTIVATION);
  } else {
    o.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    o.setActivationState(ISLAND_SLEEPING);
  }
  scene_->world().addCollisionObject(&o, LayerGroup(s.layer), kMask);
  Touch(LayerGroup(s.layer));
}

void PhysicsWorld::MakeStatic(Collider& c) {
  ColliderState& s = c.state();
  s.body = nullptr;
  s.listIndex = statics_.size();
  statics_.push_back(&c);
  // No stop is given, so a move of any ancestor changes the stamp.
  s.poseStamp = PoseStamp(c.transform());
  AddOwnObject(c);
}

void PhysicsWorld::AttachToBody(Collider& c, Rigidbody& body) {
  ColliderState& s = c.state();
  RigidbodyState& b = body.state();
  s.body = &body;
  // Body pose times offset gives the collider's pose back: with no rotation, a body at x = 10 and
  // a collider at x = 12 give an offset of 2. MoveTriggers and the compound children both use it.
  s.offset = ObjectPose(body.transform()).inverse() * ColliderPose(c);
  s.poseStamp = PoseStamp(c.transform(), &body.transform());
  if (c.isTrigger()) {
    b.triggers.push_back(&c);
    AddOwnObject(c);
  } else {
    b.solids.push_back(&c);
    RebuildBodyShape(body);
  }
}

void PhysicsWorld::RebuildBodyShape(Rigidbody& body) {
  RigidbodyState& b = body.state();
  btRigidBody& rb = *b.body;
  // The body leaves the Bullet world before its shape changes, which drops its old pairs, and
  // returns below with a proxy sized and grouped for the new shape.
  if (rb.isInWorld()) {
    Touch(rb);
    scene_->world().removeRigidBody(&rb);
  }
  btCollisionShape* shape = &b.empty;
  // These indices match the order in which children join the compound, which lets ColliderOf turn
  // a contact's child index into a collider.
  for (size_t i = 0; i < b.solids.size(); ++i) b.solids[i]->state().childIndex = static_cast<int>(i);
  // A lone collider without an offset is used directly. This keeps a convex shape convex, so
  // continuous collision can still apply to the body.
  if (b.solids.size() == 1 && IsIdentity(b.solids.front()->state().offset)) {
    shape = b.solids.front()->state().shape.get();
  } else if (!b.solids.empty()) {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (Collider* c : b.solids) compound->addChildShape(c->state().offset, c->state().shape.get());
    shape = compound.get();
    b.compound = std::move(compound);
  }
  rb.setCollisionShape(shape);
  // When no compound is needed any more, the old one is freed only after the body has stopped
  // pointing at it.
  if (shape != b.compound.get()) b.compound.reset();
  // Bullet asks a kinematic body's motion state for its pose. A dynamic body has none, and
  // WriteBack reads its transform instead.
  rb.setMotionState(b.kinematic ? &b.motion : nullptr);
  body.ApplyMassAndFlags();
  ConfigureContinuousCollision(rb, !b.kinematic);
  // False while Remove is taking the body out, so the rebuilds it causes do not put the body back.
  if (b.world == this) {
    scene_->world().addRigidBody(&rb, BodyGroup(b), kMask);
    Touch(BodyGroup(b));
  }
}

void PhysicsWorld::Add(Rigidbody& body) {
  RigidbodyState& b = body.state();
  if (b.world) return;
  // Set before the colliders are gathered, because FindBody accepts only bodies already registered
  // here.
  b.world = this;
  b.layer = body.gameObject().layer;
  b.listIndex = bodies_.size();
  bodies_.push_back(&body);
  const Transform& t = body.transform();
  btTransform pose = FinitePose(t, "rigidbody") ? ObjectPose(t) : btTransform::getIdentity();
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.motion.setWorldTransform(pose);
  b.poseStamp = PoseStamp(t);
  b.scale = t.lossyScale();
  // Colliders registered before their body now move with it.
  for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>())
    if (c->state().world == this && FindBody(*c) == &body) {
      // Colliders below a nearer body fail the FindBody test and stay with that one. Those moved
      // over keep their ids.
      RemoveCollider(*c, true);
      AddCollider(*c, true);
    }
  // Also puts a body without solid colliders into Bullet, with the empty shape.
  RebuildBodyShape(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
  RigidbodyState& b = body.state();
  if (b.world != this) return;
  if (b.body->isInWorld()) {
    Touch(*b.body);
    scene_->world().removeRigidBody(b.body.get());
  }
  // Cleared first, so that FindBody passes this body over when its colliders are added again
  // below.
  b.world = nullptr;
  bodies_[b.listIndex] = bodies_.back();
  bodies_[b.listIndex]->state().listIndex = b.listIndex;
  bodies_.pop_back();
  // Works on a copy, since RemoveCollider erases from both lists.
  std::vector<Collider*> attached = b.solids;
  attached.insert(attached.end(), b.triggers.begin(), b.triggers.end());
  for (Collider* c : attached) RemoveCollider(*c, true);
  RebuildBodyShape(body);
  // Its colliders stay in the world, now static (or moving with a body further up).
  for (Collider* c : attached)
    if (c->isActiveAndEnabled()) AddCollider(*c, true);
}

void PhysicsWorld::Rebuild(Rigidbody& body) {
  RigidbodyState& b = body.state();
  if (b.world != this) return;
  b.glideSteps = 0;
  // Setting a motion state makes Bullet copy its pose into the body. Without this line a body that
  // has just become kinematic would jump back to an older motion pose.
  if (b.kinematic) b.motion.setWorldTransform(b.body->getWorldTransform());
  RebuildBodyShape(body);
  // Whether a trigger pairs with static things or other kinematic bodies can depend on its body's
  // state, so its pairs are decided again.
  for (Collider* c : b.triggers) RefreshPairs(*c->state().object);
}

void PhysicsWorld::Teleport(Rigidbody& body) {
  RigidbodyState& b = body.state();
  const Transform& t = body.transform();
  if (b.world != this || !FinitePose(t, "rigidbody")) return;
  btTransform pose = ObjectPose(t);
  // World, interpolation and motion poses are set together, so the next step does not bring the
  // old pose back from one of them.
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.motion.setWorldTransform(pose);
  b.glideSteps = 0;
  b.body->activate(true);
  // The pose is already applied, so the next SyncBody must not see it as a fresh change.
  b.poseStamp = PoseStamp(t);
  if (b.body->isInWorld()) {
    scene_->world().updateSingleAabb(b.body.get());
    Touch(*b.body);
  }
  MoveTriggers(body);
}

// --- ignored pairs and layers ------------------------------------------------

bool PhysicsWorld::IsIgnoring(const Collider& a, const Collider& b) {
  // One list is enough, because IgnoreCollision always writes both.
  const auto& list = a.state().ignored;
  return std::find(list.begin(), list.end(), &b) != list.end();
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  // The early return also keeps a partner from being listed twice.
  if (&a == &b || IsIgnoring(a, b) == ignore) return;
  if (ignore) {
    a.state().ignored.push_back(&b);
    b.state().ignored.push_back(&a);
  } else {
    std::erase(a.state().ignored, &b);
    std::erase(b.state().ignored, &a);
  }
  // If either collider is unregistered, the lists alone are kept and AddCollider sets the flags
  // later.
  if (a.state().world == this && b.state().world == this) SetIgnoreFlags(a, b, ignore, true);
}

void PhysicsWorld::SetIgnoreFlags(Collider& a, Collider& b, bool ignore, bool refreshPairs) {
  btCollisionObject* oa = a.state().collisionObject();
  btCollisionObject* ob = b.state().collisionObject();
  // Two solid colliders of one body share a single object, which leaves nothing to flag.
  if (!oa || !ob || oa == ob) return;
  // Bullet keeps one entry per call, so two colliders of one body ignoring the
  // same partner each hold their own entry.
  oa->setIgnoreCollisionCheck(ob, ignore);
  ob->setIgnoreCollisionCheck(oa, ignore);
  if (!refreshPairs) return;
  if (ignore) {
    // A pair already touching would keep its manifold: drop it now.
    if (oa->getBroadphaseHandle() && ob->getBroadphaseHandle())
      scene_->pairs().removeOverlappingPair(oa->getBroadphaseHandle(), ob->getBroadphaseHandle(), &scene_->dispatcher());
  } else {
    // Refreshing one side is enough: its new proxy is matched again with whatever it overlaps, the
    // other object included.
    RefreshPairs(*oa);
  }
}

void PhysicsWorld::RefreshPairs(btCollisionObject& object) {
  if (!object.getBroadphaseHandle()) return;
  Touch(object);  // the proxy is made anew
  scene_->world().refreshBroadphaseProxy(&object);
}

void PhysicsWorld::RefreshAllPairs() {
  btCollisionObjectArray& objects = scene_->world().getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) RefreshPairs(*objects[i]);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (layers_.Collides(a, b) == collide) return;
  layers_.SetCollides(a, b, collide);
  // Bullet consults the filter when a pair is formed, so present overlaps have to be formed anew
  // under the changed matrix.
  RefreshAllPairs();
}

// --- the step ------------------------------------------------------------------

void PhysicsWorld::SyncBody(Rigidbody& body) {
  RigidbodyState& b = body.state();
  btRigidBody& rb = *b.body;
  if (body.gameObject().layer != b.layer) {
    b.layer = body.gameObject().layer;
    if (btBroadphaseProxy* proxy = rb.getBroadphaseHandle()) {
      // The refresh builds the new proxy from the old one's group, so the group is changed first.
      proxy->m_collisionFilterGroup = BodyGroup(b);
      restingLayersKnown_ = false;
    }
    RefreshPairs(rb);
  }
  const Transform& t = body.transform();
  uint64_t stamp = PoseStamp(t);
  // WriteBack renews the stamp of a dynamic body, so normally only a move made by other code gets
  // past this test.
  if (stamp == b.poseStamp) return;
  b.poseStamp = stamp;
  if (t.lossyScale() != b.scale) {
    b.scale = t.lossyScale();
    // Rebuild takes each collider out of these lists and appends it again, so the loop runs over a
    // copy.
    std::vector<Collider*> attached = b.solids;
    attached.insert(attached.end(), b.triggers.begin(), b.triggers.end());
    for (Collider* c : attached) Rebuild(*c);
  }
  if (!FinitePose(t, "rigidbody")) return;
  btTransform pose = ObjectPose(t);
  if (b.kinematic) {
    // A kinematic body 4 units from its new pose is driven there, with Bullet deriving a velocity
    // from the motion; at 6 units it is simply placed.
    if ((pose.getOrigin() - rb.getWorldTransform().getOrigin()).length() <= kKinematicTeleportDistance) {
      StartGlide(b, pose);
      return;
    }
    b.glideSteps = 0;
    b.motion.setWorldTransform(pose);
  }
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  rb.activate(true);
  scene_->world().updateSingleAabb(&rb);
  MoveTriggers(body);
}

// Spreads one transform change over the fixed steps left in the frame, so the body does not cover
// the whole way in the first step and stand still in the others. With 3 steps left it reaches 1/3
// now, 2/3 in the next step and the target in the last. With one step left it goes straight there.
void PhysicsWorld::StartGlide(RigidbodyState& b, const btTransform& to) {
  b.glideSteps = stepsLeftInFrame_ > 1 ? stepsLeftInFrame_ : 0;
  if (b.glideSteps == 0) {
    b.motion.setWorldTransform(to);
    return;
  }
  // Starts from the current motion pose, so a new target in the middle of a glide causes no jump
  // back.
  b.motion.getWorldTransform(b.glideFrom);
  b.glideTo = to;
  b.glideStep = 0;
  AdvanceGlide(b);
}

void PhysicsWorld::AdvanceGlide(RigidbodyState& b) {
  // The last step uses the target itself, free of interpolation error, and a zero glideSteps marks
  // the glide as finished.
  if (++b.glideStep >= b.glideSteps) {
    b.glideSteps = 0;
    b.motion.setWorldTransform(b.glideTo);
    return;
  }
  const btScalar share = btScalar(b.glideStep) / btScalar(b.glideSteps);
  btTransform pose;
  pose.setOrigin(b.glideFrom.getOrigin().lerp(b.glideTo.getOrigin(), share));
  pose.setRotation(b.glideFrom.getRotation().slerp(b.glideTo.getRotation(), share));
  b.motion.setWorldTransform(pose);
}

void PhysicsWorld::SyncAttached(Rigidbody& body) {
  RigidbodyState& b = body.state();
  auto moved = [&](const Collider& c) {
    if (c.gameObject().layer != c.state().layer) return true;
    // A collider on the body's own object cannot move relative to it, so only those on other
    // objects compare stamps.
    return &c.gameObject() != &body.gameObject() && PoseStamp(c.transform(), &body.transform()) != c.state().poseStamp;
  };
  // Changed colliders are gathered first, because Rebuild reorders the lists being walked.
  changed_.clear();
  for (Collider* c : b.solids)
    if (moved(*c)) changed_.push_back(c);
  for (Collider* c : b.triggers)
    if (moved(*c)) changed_.push_back(c);
  for (size_t i = 0; i < changed_.size(); ++i) Rebuild(*changed_[i]);
}

void PhysicsWorld::SyncStatic(Collider& c) {
  ColliderState& s = c.state();
  if (c.gameObject().layer != s.layer) {
    s.layer = c.gameObject().layer;
    if (btBroadphaseProxy* proxy = s.object->getBroadphaseHandle()) {
      proxy->m_collisionFilterGroup = LayerGroup(s.layer);
      restingLayersKnown_ = false;
    }
    RefreshPairs(*s.object);
  }
  const Transform& t = c.transform();
  uint64_t stamp = PoseStamp(t);
  if (stamp == s.poseStamp) return;
  s.poseStamp = stamp;
  if (t.lossyScale() != s.scale) {
    // A new scale needs a new shape, and adding the collider again also sets its pose and stamp.
    Rebuild(c);
    return;
  }
  if (!FinitePose(t, "collider")) return;
  s.object->setWorldTransform(ColliderPose(c));
  scene_->world().updateSingleAabb(s.object.get());
}

// Triggers have their own Bullet objects, which do not follow the body by themselves, so this must
// run after each change of the body's pose.
void PhysicsWorld::MoveTriggers(Rigidbody& body) {
  RigidbodyState& b = body.state();
  for (Collider* c : b.triggers) {
    btCollisionObject& o = *c->state().object;
    o.setWorldTransform(b.body->getWorldTransform() * c->state().offset);
    scene_->world().updateSingleAabb(&o);
    Touch(o);
  }
}

void PhysicsWorld::SyncTransforms() {
  grid_->Invalidate();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    SyncBody(*bodies_[i]);
    SyncAttached(*bodies_[i]);
  }
  for (size_t i = 0; i < statics_.size(); ++i) SyncStatic(*statics_[i]);
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* body : bodies_) {
    RigidbodyState& b = body->state();
    const btRigidBody& rb = *b.body;
    // A sleeping body has not moved, and a kinematic one takes its pose from the transform, so
    // neither is written.
    if (!b.kinematic && rb.isActive()) {
      const btTransform& x = rb.getWorldTransform();
      Vec3 p = bullet::ToVec3(x.getOrigin());
      Quat q = bullet::ToQuat(x.getRotation());
      // A pose that is not finite stays out of the transform, which keeps its last value.
      if (bullet::IsFinite(p) && bullet::IsFinite(q)) {
        Transform& t = body->transform();
        t.SetPositionAndRotation(p, q);
        // Without the new stamp the next SyncBody would take this write for a move by game code,
        // set the pose again and wake the body every step.
        b.poseStamp = PoseStamp(t);
      }
    }
    if (!b.triggers.empty()) MoveTriggers(*body);
  }
}

// To be called before the frame's fixed steps with their number, which StartGlide divides a move
// by. FixedStep counts it down and stops at 1.
void PhysicsWorld::BeginFixedSteps(int count) { stepsLeftInFrame_ = std::max(count, 1); }

void PhysicsWorld::FixedStep(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  // Runs before the sync, so a glide begun there is not advanced twice in its first step.
  for (Rigidbody* body : bodies_)
    if (RigidbodyState& b = body->state(); b.kinematic && b.glideSteps > 0) AdvanceGlide(b);
  SyncTransforms();
  // Taken before the solver changes the velocities, because the contact tracker reports how fast
  // two things met.
  for (Rigidbody* body : bodies_) body->state().preStepVelocity = body->state().body->getLinearVelocity();
  // With zero substeps Bullet takes one step of dt and does not run its own time accumulator.
  scene_->world().stepSimulation(dt, 0, dt);
  restingLayersKnown_ = false;
  grid_->Invalidate();
  WriteBack();
  if (stepsLeftInFrame_ > 1) --stepsLeftInFrame_;
  events_.clear();
  contacts_.Update(scene_->world(), scene_->dispatcher(), events_);
  if (!events_.empty()) {
    // Handlers may call back into physics, so they run over a local batch and not over the member
    // list.
    std::vector<ContactEvent> batch;
    batch.swap(events_);
    Deliver(batch);
  }
}

void PhysicsWorld::Deliver(std::vector<ContactEvent>& events) {
  for (ContactEvent& e : events) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // A handler for an earlier event may have destroyed either collider, in which case its Ref
    // gives null and the event is dropped.
    if (!a || !b) continue;
    if (e.trigger) {
      SendToObjects(*a, [&](Component& c) { c.OnTriggerEnter(*b); });
      SendToObjects(*b, [&](Component& c) { c.OnTriggerEnter(*a); });
    } else {
      SendToObjects(*a, [&](Component& c) { c.OnCollisionEnter(e.forA); });
      SendToObjects(*b, [&](Component& c) { c.OnCollisionEnter(e.forB); });
    }
  }
}

}  // namespace vantor
