/*
 * Moves two buttons between a shown and a hidden position so that one of them rests in view.
 * OpenPlayButton and OpenBuyButon flip isPlay first and then start Swap, which runs the two moves
 * in turn. While swapping_ is set the tweens own the positions; otherwise LateUpdate keeps the
 * hidden button at HiddenPosition.
 */
#include "game/presentation/PlayBuyButtonAnim.h"

#include <algorithm>

#include "engine/app/Automation.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace vantor::game {

namespace {
constexpr float kPhaseTime = 0.25f;

void Place(RectTransform* button, Vec2 position) { button->SetAnchoredPosition(position); }
}  // namespace

void PlayBuyButtonAnim::Awake() {
  RegisterOperation("OpenPlayButton", [this] { OpenPlayButton(); });
  RegisterOperation("OpenBuyButon", [this] { OpenBuyButon(); });
  Automation::RegisterField("PlayBuyButtonAnim", "isPlay", this, [this] { return Automation::FormatBool(isPlay); });
}

// A swap cut short would leave both buttons out of sight, and the next request
// for the same state would then be ignored: settle on the current state instead.
void PlayBuyButtonAnim::OnDisable() {
  StopAllRoutines();
  // A stopped Swap never reaches its last line, so the flag is cleared here; left set, it would
  // keep LateUpdate from working.
  swapping_ = false;
  Place(isPlay ? playButton : buyButton, kShownPosition);
  Place(isPlay ? buyButton : playButton, HiddenPosition());
  playButton->transform().SetLocalScale(Vec3(1.0f));
  buyButton->transform().SetLocalScale(Vec3(1.0f));
}

void PlayBuyButtonAnim::OpenPlayButton() {
  if (isPlay) return;
  isPlay = true;
  StopAllRoutines();
  StartRoutine(Swap(buyButton, playButton, math::SmoothStep01));
}

void PlayBuyButtonAnim::OpenBuyButon() {
  if (!isPlay) return;
  isPlay = false;
  StopAllRoutines();
  StartRoutine(Swap(playButton, buyButton, math::EaseInSine));
}

Routine PlayBuyButtonAnim::Swap(RectTransform* leaving, RectTransform* arriving, Easing ease) {
  swapping_ = true;
  // Both moves start from where the buttons are now, so a swap that replaces a half-finished one
  // goes on without a jump.
  const Vec2 leavingFrom = leaving->anchoredPosition();
  const Vec2 arrivingFrom = arriving->anchoredPosition();
  auto move = [](RectTransform* button) { return [button](const Vec2& p) { Place(button, p); }; };
  co_await Tween<Vec2>(leavingFrom, HiddenPosition(), kPhaseTime, ease, TweenTime::Game, move(leaving));
  co_await Tween<Vec2>(arrivingFrom, kShownPosition, kPhaseTime, ease, TweenTime::Game, move(arriving));
  swapping_ = false;
}

Vec2 PlayBuyButtonAnim::HiddenPosition() const {
  const RectTransform* panel = playButton ? playButton->parentRect() : nullptr;
  if (!panel) return kHiddenPosition;
  Vec3 corners[4];
  panel->GetWorldCorners(corners);
  // World height over local height gives the panel's scale; a panel without height yields 0, and
  // the inset is then skipped.
  const float pixelsPerUnit = panel->rect().height > 0.0f ? (corners[1].y - corners[0].y) / panel->rect().height : 0.0f;
  // A panel 1000 high in world units and 500 in its own has scale 2; with its bottom at 68 the
  // inset is 34, and the hidden y becomes -196 - 34 = -230. A bottom below zero counts as no
  // inset.
  const float inset = pixelsPerUnit > 0.0f ? std::max(corners[0].y, 0.0f) / pixelsPerUnit : 0.0f;
  return kHiddenPosition - Vec2(0.0f, inset);
}

// The inset changes with the screen: the resting hidden button follows it.
void PlayBuyButtonAnim::LateUpdate() {
  if (swapping_ || !playButton || !buyButton) return;
  RectTransform* hidden = isPlay ? buyButton : playButton;
  const Vec2 wanted = HiddenPosition();
  if (hidden->anchoredPosition() != wanted) Place(hidden, wanted);
}

}  // namespace vantor::game
