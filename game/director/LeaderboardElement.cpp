#include "game/director/LeaderboardElement.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/Tween.h"

namespace vantor::game {

namespace {
constexpr float kSlideSeconds = 0.5f;

struct SlotLook {
  bool background;
  Vec2 size;
  Vec2 indexSize;
  bool movesScore;
  Vec2 scorePosition;
  Vec2 position;
  bool crown;
};

// Slot 0 is the large crowned leader row; slot 4 holds the fifth place or the player.
constexpr std::array<SlotLook, 5> kSlots{{
    {false, {836, 168}, {85, 0}, false, {0, 0}, {836, 0}, true},
    {false, {655, 83}, {45, 0}, false, {0, 0}, {836, -168}, false},
    {true, {603, 94}, {0, 0}, true, {-5, 0}, {836, -271}, false},
    {true, {603, 94}, {0, 0}, true, {-20, 0}, {855, -385}, false},
    {true, {603, 94}, {0, 0}, true, {-35, 0}, {875, -499}, false},
}};

const SlotLook& LookOf(int slot) { return kSlots[static_cast<size_t>(std::clamp(slot, 0, 4))]; }
}  // namespace

Vec2 LeaderboardElement::SlotPosition(int slot) { return LookOf(slot).position; }

void LeaderboardElement::Start() { ApplyProperties(true); }

void LeaderboardElement::OnDisable() {
  StopAllRoutines();
  slide_ = {};
}

void LeaderboardElement::ApplyProperties(bool isStart) {
  if (!gameObject().activeInHierarchy()) return;
  // A row shown before its first frame takes its slot at once: it must not be drawn
  // at the template's place for a frame and then jump.
  if (!rectTransform) {
    rectTransform = GetComponent<RectTransform>();
    isStart = true;
  }
  const SlotLook& look = LookOf(index);
  elementImage->SetEnabled(look.background);
  elementImage->sprite = isPlayer ? playerImage : normalImage;
  rectTransform->SetSizeDelta(look.size);
  indexText->GetComponent<RectTransform>()->SetSizeDelta(look.indexSize);
  if (look.movesScore) scoreText->GetComponent<RectTransform>()->SetAnchoredPosition(look.scorePosition);
  MoveTo(look.position, isStart);
  CrownImage->SetActive(look.crown);
  indexText->gameObject().SetActive(!look.crown);
}

void LeaderboardElement::MoveTo(Vec2 target, bool atOnce) {
  if (atOnce) {
    StopAllRoutines();
    slide_ = {};
    rectTransform->SetAnchoredPosition(target);
    return;
  }
  // Several sorts in one frame ask for the same slot again: the slide under way goes on.
  if (target == slideTarget_ && (IsRoutineRunning(slide_) || rectTransform->anchoredPosition() == target)) return;
  StopAllRoutines();
  slideTarget_ = target;
  slide_ = StartRoutine(GoToAnchoredPos(rectTransform, target, kSlideSeconds, 0.0f, nullptr));
}

Routine LeaderboardElement::GoToAnchoredPos(RectTransform* t, Vec2 target, float duration, float delay,
                                            std::function<void()> OnComplate) {
  if (!t) co_return;
  const Vec2 start = t->anchoredPosition();
  if (delay > 0.0f) co_await Seconds(delay);
  co_await Tween<Vec2>(start, target, duration, math::SmoothStep01, TweenTime::Game,
                       [t](const Vec2& p) { t->SetAnchoredPosition(p); });
  if (OnComplate) OnComplate();
}

}  // namespace vantor::game
