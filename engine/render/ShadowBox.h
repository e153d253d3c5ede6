#pragma once
// The sun's shadow map looks from the light at a sphere round the part of the view
// that gets shadows. The box is kept while that sphere stays inside it, a little
// larger than it must be, so the depth of what stands still can be kept between
// frames and drawn again only when the view has moved on.
#include "engine/core/MathUtil.h"

namespace vantor {

class ShadowBox {
 public:
  // How much larger than the view's sphere a new box is: the view may move this share
  // of its radius before the box follows. The texels grow by the same share.
  static constexpr float kSlack = 0.05f;

  // Fits the box to the view's sphere; true when a new box was made (the first time,
  // when the view left the box, its size or the light changed, or after Invalidate).
  bool Fit(const Vec3& center, float radius, const Vec3& lightDirection, int resolution);
  void Invalidate() { valid_ = false; }

  const Mat4& viewProjection() const { return viewProjection_; }
  float radius() const { return radius_; }

 private:
  Mat4 viewProjection_{1.0f};
  Vec3 center_{0.0f}, direction_{0.0f};
  float radius_ = 0.0f;
  int resolution_ = 0;
  bool valid_ = false;
};

}  // namespace vantor
