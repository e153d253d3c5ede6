#pragma once
// The six planes of a view-projection matrix, for culling boxes.
#include <array>

#include "engine/core/MathUtil.h"
#include "engine/render/Bounds.h"

namespace vantor {

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);
  // False only when the box lies wholly outside one plane.
  bool Intersects(const Bounds& box) const;

 private:
  std::array<Vec4, 6> planes_;
};

}  // namespace vantor
