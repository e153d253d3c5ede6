/*
 * Moves the centre by the matrix and sums absolute entries times half sizes, which spares
 * transforming eight corners.
 */
#include "engine/render/Bounds.h"

#include <cmath>

namespace vantor {

Bounds Bounds::Transformed(const Mat4& m) const {
  Vec3 c = Vec3(m * Vec4(center, 1.0f));
  Vec3 e(0.0f);
  for (int axis = 0; axis < 3; ++axis)
    for (int col = 0; col < 3; ++col) e[axis] += std::fabs(m[col][axis]) * extents[col];
  return {c, e};
}

}  // namespace vantor
