#pragma once
// Exact overlap of a query sphere or capsule with Bullet's primitive shapes, in
// plain geometry: the queries use it after the broadphase instead of building a
// collision algorithm per pair (internal to engine/physics).
#include <btBulletCollisionCommon.h>

#include <optional>

namespace vantor {

// A sphere swept along a segment; both ends equal make a sphere.
struct QueryProbe {
  btVector3 a;
  btVector3 b;
  btScalar radius;
};

// Whether the probe touches the shape at that pose; nothing for a shape that is
// not a box, sphere, capsule or empty (compounds are taken apart by the caller).
std::optional<bool> ProbeTouches(const QueryProbe& probe, const btCollisionShape& shape, const btTransform& pose);

}  // namespace vantor
