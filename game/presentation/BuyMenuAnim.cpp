/*
 * Moves a menu between x places with eased slides and holds it at the last one asked for. Enable
 * and Disable both record the place and start a slide; Update stays out of the way until it ends,
 * then corrects x when the screen or parent changes.
 */
#include "game/presentation/BuyMenuAnim.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/Tween.h"

namespace vantor::game {

void BuyMenuAnim::Awake() {
  RegisterOperation<float>("Enable", [this](float v) { Enable(v); });
  RegisterOperation<float>("Disable", [this](float v) { Disable(v); });
}

void BuyMenuAnim::Update() {
  if (sliding_ || !targetTransform) return;
  const Vec2 at = targetTransform->anchoredPosition();
  // With no place asked for yet, the x it was made with becomes the place, read once before any
  // correction is added.
  if (!resting_) resting_ = at.x;
  if (const float x = Placed(*resting_); at.x != x) targetTransform->SetAnchoredPosition({x, at.y});
}

// A slide cut short by the garage going away ends where it was going.
void BuyMenuAnim::OnDisable() {
  if (!sliding_) return;
  sliding_ = false;
  targetTransform->SetAnchoredPosition({Placed(*resting_), targetTransform->anchoredPosition().y});
  if (panel) panel->raycastTarget = *resting_ == 0.0f;
}

float BuyMenuAnim::Placed(float value) const {
  if (value <= 0.0f) return value;
  const Transform* parent = targetTransform->transform().parent();
  const RectTransform* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  const float scale = parent ? parent->lossyScale().x : 0.0f;
  if (!parentRect || scale <= 0.0f) return value;
  // Screen-space interfaces have pixels for world units.
  Vec3 corners[4];
  parentRect->GetWorldCorners(corners);
  // With a 2000 pixel screen, the parent's right edge at 1900 and scale 2, place 800 becomes 800 +
  // 100 / 2 = 850.
  return value + std::max(0.0f, (static_cast<float>(Screen::width) - corners[2].x) / scale);
}

void BuyMenuAnim::Enable(float value) { Slide(value); }
void BuyMenuAnim::Disable(float value) { Slide(value); }

void BuyMenuAnim::Slide(float value) {
  // An older slide left running would clear sliding_ and set the backdrop for its own place.
  StopAllRoutines();
  resting_ = value;
  sliding_ = true;
  StartRoutine(AnimRect(value));
  if (audioSource) audioSource->Play();
}

Routine BuyMenuAnim::AnimRect(float value) {
  // The end point is fixed here; if the screen changes during the slide, Update corrects it
  // afterwards.
  co_await Tween<Vec2>(targetTransform->anchoredPosition(), Vec2(Placed(value), 0.0f), 0.25f, math::EaseInSine,
                       TweenTime::Game, [t = targetTransform](const Vec2& p) { t->SetAnchoredPosition(p); });
  sliding_ = false;
  if (panel) panel->raycastTarget = value == 0.0f;
}

}  // namespace vantor::game
