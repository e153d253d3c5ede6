/*
 * Measures the distance to the player after the frame's updates, converts it to an opacity and
 * writes that to the graphics gathered in Awake.
 */
#include "game/enemy/BarDistanceFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace vantor::game {

void BarDistanceFade::Awake() {
  canvas_ = GetComponent<Canvas>();
  gameObject().GetComponentsInChildren<Graphic>(graphics_, true);
}

float BarDistanceFade::OpacityAt(float distance) const {
  // Equal or reversed limits give a hard cut and avoid dividing by zero.
  if (hiddenFrom <= fullUntil) return distance < hiddenFrom ? 1.0f : 0.0f;
  const float u = math::Clamp01((distance - fullUntil) / (hiddenFrom - fullUntil));
  // Smoothstep: with limits 28 and 40, a distance of 31 gives u = 0.25 and an opacity of about
  // 0.84.
  return 1.0f - u * u * (3.0f - 2.0f * u);
}

void BarDistanceFade::LateUpdate() {
  if (!player_) player_ = world().FindWithTag("Player");
  if (!player_) return Apply(1.0f);
  // Height is dropped, so a car on a ramp fades by ground distance alone.
  const Vec3 gap = transform().position() - player_->transform().position();
  Apply(OpacityAt(glm::length(Vec3(gap.x, 0.0f, gap.z))));
}

void BarDistanceFade::Apply(float opacity) {
  if (opacity == opacity_) return;
  opacity_ = opacity;
  // Graphics' tint is free here: the bars have no buttons that would set it.
  for (Graphic* g : graphics_) g->tint.a = opacity;
  if (canvas_) canvas_->SetEnabled(opacity > 0.0f);
}

}  // namespace vantor::game
