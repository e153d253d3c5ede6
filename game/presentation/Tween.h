#pragma once
// The one shape every interface tween has: capture the start value, step once per
// frame along an easing curve (on game or real time), then set the end value exactly.
#include <functional>

#include "engine/core/MathUtil.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace vantor::game {

enum class TweenTime { Game, Real };
using Easing = float (*)(float);

template <class T>
Routine Tween(T start, T end, float duration, Easing ease, TweenTime base, std::function<void(const T&)> apply,
              std::function<void()> eachStep = {}) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += base == TweenTime::Real ? Time::unscaledDeltaTime : Time::deltaTime;
    const float s = ease(elapsed / duration);
    if constexpr (std::is_same_v<T, Color>) apply(Color::Lerp(start, end, s));
    else apply(start + (end - start) * s);
    if (eachStep) eachStep();
    co_await NextFrame();
  }
  apply(end);
  if (eachStep) eachStep();
}

}  // namespace vantor::game
