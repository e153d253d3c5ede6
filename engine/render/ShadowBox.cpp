#include "engine/render/ShadowBox.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace vantor {

bool ShadowBox::Fit(const Vec3& center, float radius, const Vec3& lightDirection, int resolution) {
  const float wanted = std::ceil(radius * (1.0f + kSlack));
  const float texel = 2.0f * radius_ / static_cast<float>(std::max(resolution_, 1));
  // A texel of room for the snap below.
  const bool holds = valid_ && resolution == resolution_ && wanted == radius_ &&
                     glm::distance(lightDirection, direction_) < 1e-5f &&
                     glm::distance(center, center_) + radius <= radius_ - texel;
  if (holds) return false;

  const Vec3 up = std::fabs(lightDirection.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const float back = wanted * 2.0f + 40.0f;
  // The light's axes from the world's origin, and the centre moved onto the texel grid
  // of those axes: shadow edges stay put in the world from one box to the next.
  const Mat4 turn = glm::lookAt(Vec3(0.0f), lightDirection, up);
  const float step = 2.0f * wanted / static_cast<float>(resolution);
  Vec3 c = Vec3(turn * Vec4(center, 1.0f));
  c.x = std::round(c.x / step) * step;
  c.y = std::round(c.y / step) * step;
  const Mat4 lightView = glm::translate(Mat4(1.0f), Vec3(-c.x, -c.y, -c.z - back)) * turn;
  Mat4 lightProj = glm::ortho(-wanted, wanted, -wanted, wanted, 0.1f, back + wanted * 2.0f);
  viewProjection_ = lightProj * lightView;
  center_ = center;
  direction_ = lightDirection;
  radius_ = wanted;
  resolution_ = resolution;
  valid_ = true;
  return true;
}

}  // namespace vantor
