#pragma once
// Turns Bullet's contact manifolds into "began touching" events: a pair enters
// when one of its points penetrates or the solver pushed on it, stays touching
// while its manifold keeps a point within the breaking distance, and only
// entering pairs are reported. A fast body's predictive manifold (continuous
// collision's sweep ahead of it) counts as touching once the solver pushed on it:
// the two met within the step, however far apart the step began.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

class btDispatcher;
class btPersistentManifold;

namespace vantor {

class Collider;
class DynamicsWorld;

struct ContactEvent {
  Ref<Collider> a, b;
  bool trigger = false;
  Collision forA, forB;  // what each side is told (contacts seen from that side)
};

class ContactTracker {
 public:
  // Reads every manifold of the step just taken and appends the pairs that began touching.
  void Update(const DynamicsWorld& world, btDispatcher& dispatcher, std::vector<ContactEvent>& entered);

 private:
  struct Touch {
    uint64_t lo = 0, hi = 0;  // collider ids, lower first
    const btPersistentManifold* manifold = nullptr;
    Collider* a = nullptr;  // manifold body 0 side
    Collider* b = nullptr;
    bool predictive = false;  // a sweep's point: where the mover met the other, not two surface points
    // A pair with both kinds reports its ordinary manifold.
    bool operator<(const Touch& o) const {
      return lo != o.lo ? lo < o.lo : hi != o.hi ? hi < o.hi : predictive < o.predictive;
    }
    bool SamePair(const Touch& o) const { return lo == o.lo && hi == o.hi; }
  };

  bool WasTouching(const Touch& t) const;
  static ContactEvent MakeEvent(const Touch& t);

  std::vector<Touch> previous_, current_;
};

}  // namespace vantor
