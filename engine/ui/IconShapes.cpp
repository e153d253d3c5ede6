/*
 * Distance functions for icon layers, evaluated point by point; each gives how far p lies from a
 * shape's edge, so callers can combine or shade them without knowing the shape.
 */
#include "engine/ui/IconShapes.h"

#include <algorithm>
#include <cmath>

namespace vantor::icon {

float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// The half size shrinks by `round` before the final subtraction grows it back, so rounding keeps
// the outer size.
float Box(Vec2 p, Vec2 c, Vec2 half, float round) {
  Vec2 d = glm::abs(p - c) - half + Vec2(round);
  return glm::length(glm::max(d, Vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  Vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    // Each edge crossed flips the sign, so an odd count means inside.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Arc(Vec2 p, Vec2 c, float r, float t, float halfAngle) {
  Vec2 q = p - c;
  float ring = std::abs(glm::length(q) - r) - t * 0.5f;
  float angle = std::abs(std::atan2(q.y, q.x));
  float outside = (angle - halfAngle) * glm::length(q);
  return std::max(ring, outside);
}

// Turns the point clockwise, so (0, 1) by a quarter turn gives (1, 0); a shape sampled there
// appears turned counter-clockwise.
Vec2 Rotate(Vec2 p, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

}  // namespace vantor::icon
