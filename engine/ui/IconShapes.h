#pragma once
// Signed distances to draw icons with (negative inside): an icon spans [-1, 1]
// on both axes, y up, and is a stack of layers, each a shape in one grey shade
// added on top or cut out of what lies below.
#include <functional>
#include <vector>

#include "engine/core/MathUtil.h"

namespace vantor {

struct IconLayer {
  enum Op { Add, Cut } op;
  float shade;
  std::function<float(Vec2)> sdf;
};
using IconDrawing = std::vector<IconLayer>;

namespace icon {

float Circle(Vec2 p, Vec2 c, float r);
float Box(Vec2 p, Vec2 c, Vec2 half, float round = 0.0f);
float Segment(Vec2 p, Vec2 a, Vec2 b, float r);
float Polygon(Vec2 p, const std::vector<Vec2>& v);
// A ring of radius r and thickness t, kept to the angles within `halfAngle` of +x.
float Arc(Vec2 p, Vec2 c, float r, float t, float halfAngle);
Vec2 Rotate(Vec2 p, float radians);

}  // namespace icon
}  // namespace vantor
