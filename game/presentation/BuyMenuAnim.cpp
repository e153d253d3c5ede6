#include "game/presentation/BuyMenuAnim.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/Tween.h"

namespace vantor::game {

void BuyMenuAnim::Awake() {
  RegisterOperation<float>("Enable", [this](float v) { Enable(v); });
  RegisterOperation<float>("Disable", [this](float v) { Disable(v); });
}

void BuyMenuAnim::Enable(float value) { Slide(value); }
void BuyMenuAnim::Disable(float value) { Slide(value); }

void BuyMenuAnim::Slide(float value) {
  StopAllRoutines();
  StartRoutine(AnimRect(value));
  if (audioSource) audioSource->Play();
}

Routine BuyMenuAnim::AnimRect(float value) {
  co_await Tween<Vec2>(targetTransform->anchoredPosition(), Vec2(value, 0.0f), 0.25f, math::EaseInSine,
                       TweenTime::Game, [t = targetTransform](const Vec2& p) { t->SetAnchoredPosition(p); });
  if (panel) panel->raycastTarget = value == 0.0f;
}

}  // namespace vantor::game
