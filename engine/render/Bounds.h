#pragma once
// An axis-aligned box given by its centre and half size.
#include "engine/core/MathUtil.h"

namespace vantor {

struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};

  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  // The box around this one after an affine transform.
  Bounds Transformed(const Mat4& m) const;
};

}  // namespace vantor
