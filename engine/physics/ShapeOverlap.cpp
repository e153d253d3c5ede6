/*
 * Decides whether a probe, a segment with a radius, touches a sphere, capsule or box. Place first
 * brings a Bullet shape into world space as a PlacedShape, then ProbeTouches compares a squared
 * distance with a squared reach, so exact contact counts as touching. Shapes of other types come
 * back as nullopt, leaving the decision to the caller.
 */
#include "engine/physics/ShapeOverlap.h"

namespace vantor {
namespace {

btScalar Clamp01(btScalar x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

btScalar SegmentPointDistance2(const btVector3& a, const btVector3& b, const btVector3& x) {
  const btVector3 d = b - a;
  const btScalar length2 = d.length2();
  // A segment of no length is treated as the point a, which avoids dividing by zero.
  const btScalar t = length2 > 0 ? Clamp01(d.dot(x - a) / length2) : 0;
  return (a + d * t - x).length2();
}

// Closest points of two segments (Ericson, Real-Time Collision Detection, 5.1.9).
btScalar SegmentSegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  constexpr btScalar kTiny = 1e-12f;
  if (a <= kTiny) return SegmentPointDistance2(p2, q2, p1);
  if (e <= kTiny) return SegmentPointDistance2(p1, q1, p2);
  const btScalar b = d1.dot(d2), c = d1.dot(r), denom = a * e - b * b;
  // Parallel segments have denom 0; any s will do as a start, since t is fitted to it next.
  btScalar s = denom > 0 ? Clamp01((b * f - c * e) / denom) : 0;
  btScalar t = (b * s + f) / e;
  // When t leaves the segment it is clamped and s fitted again. For (0,0,0)-(2,0,0) and
  // (3,1,0)-(3,3,0), t = -0.5 becomes 0, s stays 1, and the squared distance is 2.
  if (t < 0) {
    t = 0;
    s = Clamp01(-c / a);
  } else if (t > 1) {
    t = 1;
    s = Clamp01((b - c) / a);
  }
  return (p1 + d1 * s - (p2 + d2 * t)).length2();
}

// A point inside gives 0. With half extents (1, 1, 1), the point (3, 0, -2) is outside by (2, 0,
// 1), so the result is 5.
btScalar PointBoxDistance2(const btVector3& x, const btVector3& half) {
  btVector3 outside(0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    if (x[i] > half[i]) outside[i] = x[i] - half[i];
    else if (x[i] < -half[i]) outside[i] = -half[i] - x[i];
  }
  return outside.length2();
}

// Segment and box in the box's space. The squared distance to a convex body is
// convex along the segment, so a golden-section search finds its least value.
bool SegmentTouchesBox(const btVector3& a, const btVector3& b, const btVector3& half, btScalar radius) {
  const btScalar limit = radius * radius;
  const btVector3 d = b - a;
  auto at = [&](btScalar t) { return PointBoxDistance2(a + d * t, half); };
  if (at(0) <= limit || at(1) <= limit) return true;
  if (d.length2() <= 0) return false;
  constexpr btScalar kGolden = 0.6180339887f;
  btScalar lo = 0, hi = 1;
  btScalar x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
  btScalar f1 = at(x1), f2 = at(x2);
  // Each round keeps 0.618 of the range and reuses one of the two samples; it stops as soon as a
  // sample is within reach.
  for (int i = 0; i < 40 && f1 > limit && f2 > limit; ++i) {
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kGolden * (hi - lo);
      f1 = at(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kGolden * (hi - lo);
      f2 = at(x2);
    }
  }
  return f1 <= limit || f2 <= limit;
}

}  // namespace

std::optional<PlacedShape> Place(const btCollisionShape& shape, const btTransform& pose) {
  PlacedShape placed{shape.getShapeType(), {0, 0, 0}, {0, 0, 0}, 0, pose, {0, 0, 0}};
  switch (placed.type) {
    case SPHERE_SHAPE_PROXYTYPE:
      placed.a = placed.b = pose.getOrigin();
      placed.radius = static_cast<const btSphereShape&>(shape).getRadius();
      return placed;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      btVector3 axis(0, 0, 0);
      axis[capsule.getUpAxis()] = capsule.getHalfHeight();
      placed.a = pose(axis);
      placed.b = pose(-axis);
      placed.radius = capsule.getRadius();
      return placed;
    }
    case BOX_SHAPE_PROXYTYPE:
      placed.half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      return placed;
    // An empty shape is placed but never touched, unlike nullopt, which means undecided.
    case EMPTY_SHAPE_PROXYTYPE:
      return placed;
    default:
      return std::nullopt;
  }
}

bool ProbeTouches(const QueryProbe& probe, const PlacedShape& shape) {
  switch (shape.type) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar reach = probe.radius + shape.radius;
      return SegmentPointDistance2(probe.a, probe.b, shape.a) <= reach * reach;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const btScalar reach = probe.radius + shape.radius;
      return SegmentSegmentDistance2(probe.a, probe.b, shape.a, shape.b) <= reach * reach;
    }
    case BOX_SHAPE_PROXYTYPE:
      // Moving the probe into the box's space keeps lengths, so its radius needs no change.
      return SegmentTouchesBox(shape.pose.invXform(probe.a), shape.pose.invXform(probe.b), shape.half, probe.radius);
    default:
      return false;
  }
}

// Check for a value before reading the answer: an optional holding false still tests as true.
std::optional<bool> ProbeTouches(const QueryProbe& probe, const btCollisionShape& shape, const btTransform& pose) {
  const std::optional<PlacedShape> placed = Place(shape, pose);
  if (!placed) return std::nullopt;
  return ProbeTouches(probe, *placed);
}

}  // namespace vantor
