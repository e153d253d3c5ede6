/*
 * Animates the mask's scale and the loading bar with routines, and calls back when a scale change
 * ends. Open and Close differ in target and sound and share one handle, so a new one replaces the
 * one still running; the bar runs apart from it.
 */
#include "game/presentation/MaskCanvas.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace vantor::game {

void MaskCanvas::Start() { Instance = this; }

void MaskCanvas::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MaskCanvas::Open(float duration, float delay, std::function<void()> OnComplate) {
  Animate(duration, delay, Vec3(5.0f), std::move(OnComplate));
  if (open) open->Play();
}

void MaskCanvas::Close(float duration, float delay, std::function<void()> OnComplate) {
  Animate(duration, delay, Vec3(0.0f), std::move(OnComplate));
  if (close) close->Play();
}

void MaskCanvas::Animate(float duration, float delay, Vec3 target, std::function<void()> onComplete) {
  if (openCloseEnum) StopRoutine(openCloseEnum);  // the interrupted one never completes
  openCloseEnum = StartRoutine(AnimLocalScale(mask, duration, target, delay, std::move(onComplete)));
}

void MaskCanvas::LoadingBarFull(float duration) { StartRoutine(LoadingBarAnim(duration)); }

Routine MaskCanvas::AnimLocalScale(RectTransform* rt, float duration, Vec3 target, float delay,
                                   std::function<void()> onComplete) {
  co_await Seconds(delay);
  Transform& t = rt->transform();
  float elapsed = 0.0f;
  // Read after the delay, so the change begins at the scale the mask has by then.
  const Vec3 start = t.localScale();
  while (elapsed <= duration) {
    elapsed += Time::deltaTime;
    // Slow at first, fast at the end: halfway gives 1 - cos(45 degrees) = 0.29. elapsed can pass
    // duration, hence the clamp.
    float k = math::Clamp01(1.0f - std::cos(elapsed / duration * math::kPi / 2.0f));
    t.SetLocalScale(start + (target - start) * k);
    co_await NextFrame();
  }
  t.SetLocalScale(target);
  // Cleared before the callback: it may call Open or Close, which would otherwise stop the routine
  // it is running in.
  openCloseEnum = {};
  if (onComplete) onComplete();
}

Routine MaskCanvas::LoadingBarAnim(float duration) {
  float elapsed = 0.0f;
  lBar->fillAmount = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime;
    lBar->fillAmount = math::Clamp01(1.0f - std::cos(elapsed / duration * math::kPi / 2.0f));
    co_await NextFrame();
  }
  lBar->fillAmount = 1.0f;
}

}  // namespace vantor::game
