#include "game/presentation/PopUpAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/director/MasterSoundManager.h"
#include "game/presentation/Tween.h"

namespace vantor::game {

namespace {
constexpr float kDuration = 0.25f;
constexpr float kOpenBackdropAlpha = 0.93f;
}  // namespace

void PopUpAnim::Awake() {
  RegisterOperation("Enable", [this] { Enable(); });
  RegisterOperation("Disable", [this] { Disable(); });
  RegisterOperation("SetTime0", [this] { SetTime0(); });
  RegisterOperation("SetTime1", [this] { SetTime1(); });
  Modal* modal = GetComponent<Modal>();
  if (!modal) modal = gameObject().AddComponent<Modal>();
  modal->shown = [this] { return isShown(); };
}

bool PopUpAnim::isShown() const {
  return !closing_ && targetTransform && targetTransform->transform().localScale().x > 0.001f;
}

void PopUpAnim::Enable() { Animate(1.0f, false); }
void PopUpAnim::Disable() { Animate(0.0f, false); }
void PopUpAnim::EnablePrivacy() { Animate(1.0f, true); }

void PopUpAnim::SetTime0() {
  Time::timeScale = 0.0f;
  if (MasterSoundManager::Instance) MasterSoundManager::Instance->DisableInGameEffects();
}

void PopUpAnim::SetTime1() {
  Time::timeScale = 1.0f;
  if (MasterSoundManager::Instance) MasterSoundManager::Instance->EnableInGameEffects();
}

void PopUpAnim::Animate(float target, bool keepScrollAtTop) {
  StopAllRoutines();
  closing_ = target == 0.0f;
  // A closing pop-up stops catching taps at once, not when its fade ends: the screen
  // under it is live again as soon as the player has answered.
  if (closing_ && panel) panel->raycastTarget = false;
  Transform& window = targetTransform->transform();
  // A pop-up whose screen is switched off cannot run its tween: it takes its end state at once,
  // so one closed from a routine that outlived its screen is closed when the screen comes back.
  if (!isActiveAndEnabled()) {
    window.SetLocalScale(Vec3(target));
    if (panel) {
      panel->color.a = target != 0.0f ? kOpenBackdropAlpha : 0.0f;
      panel->raycastTarget = target != 0.0f;
    }
    return;
  }
  std::function<void()> scrollToTop;
  if (keepScrollAtTop && scrollRect) scrollToTop = [sr = scrollRect] { sr->SetVerticalNormalizedPosition(1.0f); };
  if (scrollToTop) scrollToTop();
  StartRoutine(Tween<Vec3>(window.localScale(), Vec3(target), kDuration, math::EaseInSine, TweenTime::Real,
                           [&window](const Vec3& s) { window.SetLocalScale(s); }, scrollToTop));
  if (!panel) return;
  StartRoutine(AnimPanel(target != 0.0f));
}

Routine PopUpAnim::AnimPanel(bool open) {
  Color end = panel->color;
  end.a = open ? kOpenBackdropAlpha : 0.0f;
  co_await Tween<Color>(panel->color, end, kDuration, math::EaseInSine, TweenTime::Real,
                        [p = panel](const Color& c) { p->color = c; });
  panel->raycastTarget = open;
}

}  // namespace vantor::game
