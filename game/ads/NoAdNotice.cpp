/*
 * Shows a fixed line on a pill, holds it, then fades both out and hides the pill. Show stops a
 * routine still running before it starts another, so a repeated call begins the full display time
 * again.
 */
#include "game/ads/NoAdNotice.h"

#include "engine/app/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/Tween.h"

namespace vantor::game {

void NoAdNotice::Awake() {
  Instance = this;
  // Read before any fade changes it: a pill authored at 0.6 stands at 0.3 when the fade value is
  // 0.5.
  pillAlpha_ = background->color.a;
  RegisterOperation("Show", [this] { Show(); });
  Automation::RegisterField("NoAdNotice", "shown", this, [this] { return Automation::FormatBool(shown()); });
}

void NoAdNotice::OnDestroy() {
  // A later notice may have taken Instance over, and keeps it.
  if (Instance == this) Instance = nullptr;
}

bool NoAdNotice::shown() const { return background->gameObject().activeSelf(); }

void NoAdNotice::Show() {
  StopRoutine(routine_);
  routine_ = StartRoutine(ShowRoutine());
}

Routine NoAdNotice::ShowRoutine() {
  label->text = "No ad available";
  auto fade = [l = label, b = background, pill = pillAlpha_](const float& a) {
    l->color.a = a;
    b->color.a = a * pill;
  };
  fade(1.0f);
  background->gameObject().SetActive(true);
  co_await RealSeconds(showSeconds);
  co_await Tween<float>(1.0f, 0.0f, fadeSeconds, math::SmoothStep01, TweenTime::Real, fade);
  background->gameObject().SetActive(false);
  fade(1.0f);
  routine_ = {};
}

}  // namespace vantor::game
