#pragma once
// Vector maths and the rotation rules the whole game relies on.
// World: +X right, +Y up, +Z forward; a positive turn about +Y takes +Z toward +X.
// Euler angles (x, y, z) in degrees apply z first, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vantor {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static Color Lerp(const Color& a, const Color& b, float t);
  bool operator==(const Color&) const = default;
};

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);            // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);     // clamped to [0, 1]; 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);              // t - floor(t / length) * length, clamped to [0, length]
float DeltaAngle(float from, float to);           // shortest signed difference in (-180, 180]
float LerpAngle(float a, float b, float t);       // shortest-arc interpolation, t clamped
float NormalizeAngle180(float angle);             // into [-180, 180]
float Wrap360(float angle);                       // into [0, 360)
float SmoothStep01(float t);                      // 3t^2 - 2t^3 of clamped t
float EaseInSine(float t);                        // 1 - cos(t * pi / 2) of clamped t
bool Approximately(float a, float b);

Vec3 Normalize(const Vec3& v);                    // zero below length 1e-5
Vec2 Normalize(const Vec2& v);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t); // t clamped
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float Angle(const Vec3& a, const Vec3& b);        // unsigned, degrees
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);

Quat Euler(float x, float y, float z);            // degrees, applied z, then x, then y
Quat Euler(const Vec3& degrees);
Vec3 EulerAngles(const Quat& q);                  // each component in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);  // identity for a zero forward
Quat Slerp(const Quat& a, const Quat& b, float t);             // t clamped
Quat Lerp(const Quat& a, const Quat& b, float t);              // normalised, shortest way, t clamped
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);                     // degrees between two rotations
Quat FromToRotation(const Vec3& from, const Vec3& to);
float Heading(const Quat& q);                     // world yaw in [0, 360), 0 = +Z, 90 = +X

}  // namespace math
}  // namespace vantor
