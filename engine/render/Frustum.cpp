/*
 * Builds the clip planes from sums and differences of the matrix's rows, which glm's column-first
 * indexing has to gather.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace vantor {

Frustum::Frustum(const Mat4& m) {
  Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
  Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
  Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
  Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
  planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const Vec4& p : planes_) {
    Vec3 n(p);
    // The box's half size along the normal; planes stay unnormalised because only the sign is
    // tested.
    float reach = std::fabs(n.x) * box.extents.x + std::fabs(n.y) * box.extents.y + std::fabs(n.z) * box.extents.z;
    if (glm::dot(n, box.center) + p.w + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace vantor
