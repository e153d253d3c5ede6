/*
 * Does scalar, angle, vector and rotation arithmetic on its arguments alone, keeping no state
 * between calls. Rotation angles are passed and returned in degrees and become radians only around
 * the trigonometry. The rotation builders rest on the vector Normalize, whose zero result for very
 * short input is what they test before falling back to the identity.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace vantor {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = math::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// The ends may be in falling order: a = 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75.
float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// Floor, unlike truncation, brings negative input into range: t = -90 with length 360 gives -90 +
// 360 = 270.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

// From 10 to 350 the wrapped difference is 340, which becomes -20; an exact half turn stays +180.
float DeltaAngle(float from, float to) {
  float d = Repeat(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float NormalizeAngle180(float angle) {
  while (angle > 180.0f) angle -= 360.0f;
  while (angle < -180.0f) angle += 360.0f;
  return angle;
}

float Wrap360(float angle) {
  float r = std::fmod(angle, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360, which must come out as 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

float SmoothStep01(float t) {
  t = Clamp01(t);
  return 3 * t * t - 2 * t * t * t;
}

float EaseInSine(float t) { return 1.0f - std::cos(Clamp01(t) * kPi / 2.0f); }

// The tolerance grows with the larger magnitude, about 0.001 at 1000, and stays at 8e-6 for
// magnitudes below 8.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

Vec3 Normalize(const Vec3& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3(0.0f);
}

Vec2 Normalize(const Vec2& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec2(0.0f);
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  // The zero test matters when maxDelta is negative: the first test then fails and d / len would
  // divide by zero.
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

float Angle(const Vec3& a, const Vec3& b) {
  float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
  return std::acos(Clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  float angle = Angle(from, to);
  float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
  return angle * sign;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
  float sq = glm::dot(normal, normal);
  if (sq < 1e-12f) return v;
  // Dividing by the squared length lets the normal have other lengths than 1.
  return v - normal * (glm::dot(v, normal) / sq);
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  Vec3 n = Normalize(axis);
  if (n == Vec3(0.0f)) return Quat(1, 0, 0, 0);
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quat Euler(float x, float y, float z) {
  // EulerAngles takes this exact product apart, so the two must change together.
  return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}

Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vec3 EulerAngles(const Quat& q) {
  // R = Ry * Rx * Rz; read x from the forward axis' height, then y and z.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // The columns of a glm matrix are the rotated axes, so m[2] is where +Z ends up.
  Vec3 forward = m[2], right = m[0], up = m[1];
  float sx = Clamp(-forward.y, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(forward.x, forward.z);
    z = std::atan2(right.y, up.y);
  } else {
    // Looking straight up or down: fold the roll into the yaw.
    z = 0.0f;
    // With z taken as 0, right is (cos y, 0, -sin y), so these two components give the yaw.
    y = std::atan2(-right.z, right.x);
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = Normalize(forward);
  if (f == Vec3(0.0f)) return Quat(1, 0, 0, 0);
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Forward parallel to up: pick any perpendicular right axis.
    r = glm::cross(std::fabs(f.x) < 0.9f ? kRight : kForward, f);
    // This leaves the helper axis with its part along f removed: looking along +Y keeps right at
    // +X.
    r = glm::cross(f, r);
  }
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

Quat Lerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  // b and -b are the same rotation; the sign nearer to a makes the blend take the short way.
  Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
  Quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
  return glm::normalize(r);
}

float Angle(const Quat& a, const Quat& b) {
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // Turns below roughly 0.16 degrees count as none. RotateTowards tests for this exact 0 before
  // dividing by the angle.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  Vec3 a = Normalize(from), b = Normalize(to);
  if (a == Vec3(0.0f) || b == Vec3(0.0f)) return Quat(1, 0, 0, 0);
  float d = glm::dot(a, b);
  if (d > 1.0f - 1e-7f) return Quat(1, 0, 0, 0);
  // Opposite vectors have a zero cross product and so no axis of their own; a half turn about any
  // perpendicular works. The second cross serves when a lies along X.
  if (d < -1.0f + 1e-7f) {
    Vec3 axis = glm::cross(kRight, a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(kUp, a);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  Vec3 c = glm::cross(a, b);
  // Normalising (1 + cos, sin * axis) gives the half-angle quaternion without trigonometry: at 90
  // degrees (1, 1) becomes (0.707, 0.707).
  return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

float Heading(const Quat& q) { return EulerAngles(q).y; }

}  // namespace math
}  // namespace vantor
