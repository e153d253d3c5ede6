#pragma once
// The physics of one world: a Bullet dynamics world that the registered bodies
// and colliders live in. Each fixed step it takes the transforms of kinematic
// bodies and moved static colliders, runs one Bullet step, writes dynamic bodies
// back into their transforms and delivers collision and trigger callbacks.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btTransform;
struct btDbvtNode;

namespace vantor {

class BulletScene;
class Collider;
class QueryGrid;
class Rigidbody;
struct RigidbodyState;
struct QueryProbe;
struct QueryHit;

class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  static PhysicsWorld& Of(World& world);

  void BeginFixedSteps(int count) override;
  void FixedStep(float dt) override;
  // Brings bodies and static colliders to their transforms without stepping
  // (queries otherwise see the poses of the last step).
  void SyncTransforms();

  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& gravity);
  bool queriesHitTriggers = true;

  void SetLayersCollide(int a, int b, bool collide);
  const LayerCollisionMatrix& layerMatrix() const { return layers_; }
  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  static bool IsIgnoring(const Collider& a, const Collider& b);

  // Colliders overlapping the shape, in registration order, at most results.size().
  int OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results, uint32_t layerMask,
                    QueryTriggerInteraction triggers);
  int OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, std::span<Collider*> results,
                     uint32_t layerMask, QueryTriggerInteraction triggers);
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
               QueryTriggerInteraction triggers, RaycastHit* hit);
  // Sphere and capsule queries over these layers alone look through a grid of their
  // colliders, made again only when the physics changed, instead of the broadphase
  // trees that hold everything that moves. For a few layers of many moving objects
  // that are queried often (cars looking for cars among their bullets); the answers
  // are the same either way. 0, the default, indexes nothing.
  void SetIndexedLayers(uint32_t layers);
  uint32_t indexedLayers() const;

  // Registration, called by the components as they are enabled, changed and disabled.
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Rebuild(Rigidbody& body);   // kinematic switch
  void Teleport(Rigidbody& body);  // takes the transform's pose at once
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Rebuild(Collider& collider);  // shape, size or trigger change

  size_t bodyCount() const { return bodies_.size(); }

 private:
  void AddCollider(Collider& c, bool keepId);
  void RemoveCollider(Collider& c, bool keepId);
  void MakeStatic(Collider& c);
  void AttachToBody(Collider& c, Rigidbody& body);
  void RebuildBodyShape(Rigidbody& body);
  void AddOwnObject(Collider& c);
  void MoveTriggers(Rigidbody& body);
  void SyncBody(Rigidbody& body);
  void SyncStatic(Collider& c);
  void SyncAttached(Rigidbody& body);
  void StartGlide(RigidbodyState& b, const btTransform& to);
  void AdvanceGlide(RigidbodyState& b);
  void WriteBack();
  void Deliver(std::vector<ContactEvent>& events);
  void SetIgnoreFlags(Collider& a, Collider& b, bool ignore, bool refreshPairs);
  void RefreshPairs(btCollisionObject& object);
  void RefreshAllPairs();
  Rigidbody* FindBody(Collider& c) const;
  bool HitsTriggers(QueryTriggerInteraction triggers) const;
  int Overlap(const QueryProbe& probe, std::span<Collider*> results, uint32_t layerMask, bool triggers);

  LayerCollisionMatrix layers_;
  std::unique_ptr<BulletScene> scene_;
  ContactTracker contacts_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> statics_;
  std::vector<ContactEvent> events_;
  std::vector<QueryHit> queryHits_;
  std::vector<const btDbvtNode*> queryStack_;
  // The layers of everything in the broadphase's set of objects at rest (the arena's
  // walls and props), so a query for other layers passes that whole tree by. Only a
  // step moves objects into the set and only a group change can widen it: both
  // mark it unknown.
  uint32_t restingLayers_ = 0;
  bool restingLayersKnown_ = false;
  uint32_t RestingLayers();
  std::unique_ptr<QueryGrid> grid_;
  // The broadphase changed for the objects of this group.
  void Touch(const btCollisionObject& object);
  void Touch(int group);
  std::vector<Collider*> changed_;
  int stepsLeftInFrame_ = 1;  // this one included
  uint64_t nextId_ = 1;
  // The last world asked for and its physics: every query from game code asks.
  static inline World* lastWorld_ = nullptr;
  static inline PhysicsWorld* lastPhysics_ = nullptr;
};

}  // namespace vantor
