#pragma once
// Exact overlap of a query sphere or capsule with Bullet's primitive shapes, in
// plain geometry: the queries use it after the broadphase instead of building a
// collision algorithm per pair (internal to engine/physics).
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <optional>

namespace vantor {

class Collider;

// A collider a query found, with its registration order to sort the answers by.
struct QueryHit {
  uint64_t id;
  Collider* collider;
};

// A sphere swept along a segment; both ends equal make a sphere.
struct QueryProbe {
  btVector3 a;
  btVector3 b;
  btScalar radius;
};

// A box, sphere, capsule or empty shape at its pose, made ready for many probes.
struct PlacedShape {
  int type;             // Bullet's shape type
  btVector3 a, b;       // a sphere's centre (both), a capsule's axis ends
  btScalar radius;      // sphere and capsule
  btTransform pose;     // box
  btVector3 half;       // box, margin included
};
std::optional<PlacedShape> Place(const btCollisionShape& shape, const btTransform& pose);
bool ProbeTouches(const QueryProbe& probe, const PlacedShape& shape);

// Whether the probe touches the shape at that pose; nothing for a shape that is
// not a box, sphere, capsule or empty (compounds are taken apart by the caller).
// The same as placing the shape and asking that, to the last bit.
std::optional<bool> ProbeTouches(const QueryProbe& probe, const btCollisionShape& shape, const btTransform& pose);

}  // namespace vantor
