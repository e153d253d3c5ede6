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
// An overtaking row leaves the column to the right, past the screen's edge, moves
// there and slides back in: it never crosses the rows it passes.
constexpr float kLaneOffset = 760.0f;
constexpr float kLeaveEnd = 0.25f, kEnterStart = 0.7f;  // fractions of the slide

struct SlotLook {
  bool background;
  Vec2 size;
  Vec2 indexSize;
  bool movesScore;
  Vec2 scorePosition;
  Vec2 position;
  bool crown;
};

// One row style in every slot, on an even pitch, right edges aligned: rows moving
// together never overlap. Slot 0 wears the crown in place of its number; slot 4
// holds the fifth place or the player.
constexpr float kPitch = 104.0f;
constexpr Vec2 kRowSize{620, 92}, kPlaceSize{90, 0}, kScorePosition{-30, 0};
constexpr std::array<SlotLook, 5> kSlots{{
    {true, kRowSize, kPlaceSize, true, kScorePosition, {836, 0}, true},
    {true, kRowSize, kPlaceSize, true, kScorePosition, {836, -kPitch}, false},
    {true, kRowSize, kPlaceSize, true, kScorePosition, {836, -2 * kPitch}, false},
    {true, kRowSize, kPlaceSize, true, kScorePosition, {836, -3 * kPitch}, false},
    {true, kRowSize, kPlaceSize, true, kScorePosition, {836, -4 * kPitch}, false},
}};

const SlotLook& LookOf(int slot) { return kSlots[static_cast<size_t>(std::clamp(slot, 0, 4))]; }

float Eased(float from, float to, float t, float begin, float end) {
  return from + (to - from) * math::SmoothStep01((t - begin) / (end - begin));
}
}  // namespace

Vec2 LeaderboardElement::SlotPosition(int slot) { return LookOf(slot).position; }

void LeaderboardElement::Start() { ApplyProperties(true); }

void LeaderboardElement::OnDisable() {
  StopAllRoutines();
  slide_ = {};
  shownSlot = -1;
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
  shownSlot = index;
  overtakes = false;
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
  // A row back on the board comes in from the lane at its own height.
  if (shownSlot < 0) rectTransform->SetAnchoredPosition({target.x + kLaneOffset, target.y});
  slide_ = StartRoutine(overtakes || shownSlot < 0 ? Overtake(target)
                                                  : GoToAnchoredPos(rectTransform, target, kSlideSeconds, 0.0f, nullptr));
}

Routine LeaderboardElement::Overtake(Vec2 target) {
  const Vec2 start = rectTransform->anchoredPosition();
  const float lane = target.x + kLaneOffset;
  RectTransform* t = rectTransform;
  co_await Tween<float>(0.0f, 1.0f, kSlideSeconds, [](float s) { return s; }, TweenTime::Game, [=](const float& s) {
    if (s < kLeaveEnd) t->SetAnchoredPosition({Eased(start.x, lane, s, 0.0f, kLeaveEnd), start.y});
    else if (s < kEnterStart) t->SetAnchoredPosition({lane, Eased(start.y, target.y, s, kLeaveEnd, kEnterStart)});
    else t->SetAnchoredPosition({Eased(lane, target.x, s, kEnterStart, 1.0f), target.y});
  });
  t->SetAnchoredPosition(target);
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
