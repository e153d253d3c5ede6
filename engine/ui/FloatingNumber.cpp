/*
 * Shows a world-space number whose whole look is a function of its age. Spawn copies the template,
 * fills in the value and starting point, and applies the settings; after that LateUpdate advances
 * the age and Place recomputes position, scale, rotation and alpha from it.
 */
#include "engine/ui/FloatingNumber.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace vantor {

FloatingNumber* FloatingNumber::Spawn(const Prefab& prefab, const Vec3& position, float value, Transform* follow) {
  if (!prefab) return nullptr;
  GameObject* o = Instantiate(prefab);
  auto* number = o->GetComponent<FloatingNumber>();
  if (!number) {
    Destroy(o);
    return nullptr;
  }
  number->value_ = value;
  number->baseScale_ = o->transform().localScale();
  if (follow) {
    number->follow_ = &follow->gameObject();
    // The offset is fixed at spawn, so the number keeps its distance from the object as that
    // moves.
    number->offset_ = position - follow->position();
  }
  number->base_ = position;
  // Places the number at once, so it is already posed before its first LateUpdate.
  number->ApplySettings(number->settings);
  return number;
}

void FloatingNumber::ApplySettings(const FloatingNumberSettings& s) {
  settings = s;
  if (label) {
    label->text = fmt::format("{}{}{}", s.prefix, static_cast<long>(std::lround(value_)), s.suffix);
    label->color = s.color;
  }
  Place();
}

void FloatingNumber::Place() {
  // The floor keeps the division below finite for a lifetime of zero.
  const float life = std::max(settings.lifetime, 1e-4f);
  const float t = math::Clamp01(age_ / life);
  // A followed object that is gone leaves the number where it was last seen.
  if (follow_) base_ = follow_->transform().position() + offset_;
  // Halfway through its life, t = 0.5, the number has covered 1 - 0.25 = 0.75 of the rise.
  const float rise = settings.rise * (1.0f - (1.0f - t) * (1.0f - t));  // fast at first, settling
  transform().SetPosition(base_ + Vec3(0, rise, 0));
  const float grow = settings.popIn > 0.0f ? math::Clamp01(age_ / settings.popIn) : 1.0f;
  // Growth starts at 0.4 of full size and eases up to 1.
  transform().SetLocalScale(baseScale_ * (settings.scale * (0.4f + 0.6f * math::SmoothStep01(grow))));
  if (Camera* cam = Camera::main()) transform().SetRotation(cam->transform().rotation());
  if (label) {
    const float left = life - age_;
    const float alpha = settings.fadeOut > 0.0f ? math::Clamp01(left / settings.fadeOut) : 1.0f;
    label->color.a = settings.color.a * alpha;
  }
}

void FloatingNumber::LateUpdate() {
  age_ += Time::deltaTime;
  Place();
  if (age_ >= settings.lifetime) Destroy(&gameObject());
}

}  // namespace vantor
