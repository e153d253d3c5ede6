/*
 * Samples an object's position into a list ordered by age, registered with the render system only
 * while enabled.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace vantor {

void TrailRenderer::Record(float now) {
  // Expiry comes before the emitting check, so a trail that stopped emitting still runs out.
  std::erase_if(points_, [&](const Point& p) { return now - p.birth >= time; });
  if (!emitting) return;
  Vec3 here = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

void TrailRenderer::OnEnable() { RenderSystem::Of(world()).Register(this); }

void TrailRenderer::OnDisable() {
  RenderSystem::Of(world()).Unregister(this);
  points_.clear();
}

}  // namespace vantor
