/*
 * Plays the end panel's entrance as a chain of tween routines each time the panel is enabled
 * outside the main menu. ResetAt first puts the elements at their start positions and at zero
 * scale, then StartAnim moves them to fixed targets. The recorded starts link the two, so they
 * must hold the authored layout before the first reset.
 */
#include "game/director/GameEndAnim.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/director/MasterManager.h"
#include "game/presentation/Tween.h"

namespace vantor::game {
namespace {
Routine Slide(RectTransform* rect, Vec2 from, Vec2 to, float duration) {
  co_await Tween<Vec2>(from, to, duration, math::SmoothStep01, TweenTime::Game,
                       [rect](const Vec2& p) { rect->SetAnchoredPosition(p); });
}

// Grows from whatever scale the element has now, so the full motion shows only after ResetAt has
// set it to zero.
Routine Grow(Transform* transform, float duration) {
  co_await Tween<Vec3>(transform->localScale(), Vec3(1.0f), duration, math::SmoothStep01, TweenTime::Game,
                       [transform](const Vec3& s) { transform->SetLocalScale(s); });
}
}  // namespace

void GameEndAnim::Awake() {
  RecordStarts();  // so a reset before the first entrance leaves the authored layout
  RegisterOperation("ResetAt", [this] { ResetAt(); });
}

void GameEndAnim::RecordStarts() {
  bg1Start = bg1->anchoredPosition();
  bg2Start = bg2->anchoredPosition();
  leftUpMoneyBgStart = leftUpMoneyBg->anchoredPosition();
  leftUpGemBgStart = leftUpGemBg->anchoredPosition();
}

// Each showing starts from the entrance's first state, so every game end shows the motion.
void GameEndAnim::OnEnable() {
  if (MasterManager::Instance->isMainMenu) return;
  ResetAt();
  StartRoutine(StartAnim());
}

Routine GameEndAnim::StartAnim() {
  bg1Start = bg1->anchoredPosition();
  bg2Start = bg2->anchoredPosition();
  // Started without waiting while the next slide is awaited, so both run side by side and the
  // background starts to grow once bg1 has arrived.
  StartRoutine(Slide(bg2, bg2Start, bg2Target, uiDuration));
  co_await Slide(bg1, bg1Start, bg1Target, uiDuration);

  // The background follows a half-second curve that is cut off when uiDuration ends.
  const Vec3 bgScale = bg->transform().localScale();
  float elapsed = 0.0f;
  while (elapsed < uiDuration) {
    elapsed += Time::deltaTime;
    bg->transform().SetLocalScale(math::Lerp(bgScale, Vec3(1.0f), math::SmoothStep01(elapsed * 2.0f)));
    co_await NextFrame();
  }
  // With the default 0.25 seconds the loop ends with the curve near 0.5, about halfway to full
  // size; this line supplies the rest in one step.
  bg->transform().SetLocalScale(Vec3(1.0f));

  // Each word starts the next from its completion callback, so the three take about 0.75 seconds
  // at the default duration while the chips and the settings button move during the first 0.25.
  StartRoutine(TextAnim(playerText, uiDuration, [this] {
    StartRoutine(TextAnim(isText, uiDuration, [this] { StartRoutine(TextAnim(deadText, uiDuration, nullptr)); }));
  }));
  leftUpMoneyBgStart = leftUpMoneyBg->anchoredPosition();
  leftUpGemBgStart = leftUpGemBg->anchoredPosition();
  StartRoutine(Slide(leftUpMoneyBg, leftUpMoneyBgStart, leftUpMoneyBgTarget, uiDuration));
  StartRoutine(Slide(leftUpGemBg, leftUpGemBgStart, leftUpGemBgTarget, uiDuration));
  co_await Grow(settingsButton, uiDuration);
}

Routine GameEndAnim::TextAnim(RectTransform* rect, float duration, std::function<void()> onComplate) {
  co_await Grow(&rect->transform(), duration);
  if (onComplate) onComplate();
}

void GameEndAnim::ResetAt() {
  for (Transform* t : {&bg->transform(), &playerText->transform(), &isText->transform(), &deadText->transform(),
                       settingsButton})
    t->SetLocalScale(Vec3(0.0f));
  bg1->SetAnchoredPosition(bg1Start);
  bg2->SetAnchoredPosition(bg2Start);
  leftUpMoneyBg->SetAnchoredPosition(leftUpMoneyBgStart);
  leftUpGemBg->SetAnchoredPosition(leftUpGemBgStart);
}

void GameEndAnim::SetResultsDrop(float drop) {
  const Vec2 resting = bg1Target;
  // Counted from kResultsRest and not from the current target, so repeated calls do not add up: a
  // drop of 40 gives y = -229 each time. The old target is kept above because the comparison below
  // needs it.
  bg1Target = kResultsRest - Vec2(0.0f, drop);
  if (bg1 && bg1->anchoredPosition() == resting) bg1->SetAnchoredPosition(bg1Target);
}

}  // namespace vantor::game
