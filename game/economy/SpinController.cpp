/*
 * Carries a spin from request to payout. Spin either asks for a rewarded ad or charges gems, and
 * both ways lead to Reward, which draws the prize before the wheel moves. The SpinWheel routine
 * then locks the buttons, turns to the drawn segment, pays and unlocks. spinning_ guards both
 * entry points, while freeSpinUsed and the rest_ routine hold the free button back during its
 * cool-down.
 */
#include "game/economy/SpinController.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Automation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/director/MasterManager.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/economy/RewardedAds.h"
#include "game/economy/SpinItem.h"

namespace vantor::game {

namespace {
constexpr float kSegment = 45.0f;

// Fast at first, slow at the end: halfway through the time, 1 - 0.5^5 gives about 0.97 of the
// turn. The clamp holds the result at 1 when the last frame overshoots the duration.
float EaseOutQuint(float t) { return math::Clamp01(1.0f - std::pow(1.0f - t, 5.0f)); }
}  // namespace

void SpinController::Awake() {
  RegisterOperation<bool>("Spin", [this](bool isFree) { Spin(isFree); });
  RegisterOperation<bool>("Reward", [this](bool isFree) { Reward(isFree); });
  RegisterOperation("FreeSpinOpen", [this] { FreeSpinOpen(); });
  const std::string cls = "SpinController";
  Automation::RegisterField(cls, "wheelAngle", this, [this] { return Automation::FormatFloat(wheelAngle_); });
  Automation::RegisterField(cls, "lastPrize", this, [this] { return std::to_string(lastPrize_); });
  Automation::RegisterField(cls, "isSpinning", this, [this] { return Automation::FormatBool(isSpinning()); });
  Automation::RegisterField(cls, "freeSpinUsed", this, [this] { return Automation::FormatBool(freeSpinUsed); });
}

// One spin at a time: a second tap while the wheel turns, or before the screen's
// buttons have locked, is refused, so only one prize is drawn, shown and paid.
void SpinController::Spin(bool isFree) {
  if (spinning_) return;
  if (isFree) {
    ShowRewardedAd(RewardedAdKind::FreeSpin, [this] { Reward(true); });
    return;
  }
  // Too few gems: the player is told why nothing turns.
  if (MasterPlayerManager::Instance->PlayerGem < kSpinPrice) {
    MasterPlayerManager::Instance->ShowShortWallet(true, kSpinPrice);
    return;
  }
  MasterManager::Instance->EarnGems(-kSpinPrice);
  SettingsStore::Current().Save();
  Reward(false);
}

// Each item owns a stretch of the total as long as its luck. With lucks 1, 3 and 6 and a random
// value of 0.35, r is 3.5; the first item takes 1 off, and 2.5 falls within the second item's 3,
// so index 1 wins.
int SpinController::GetRandom() const {
  float total = 0.0f;
  for (const SpinItem* item : spinItems) total += item->luck;
  float r = total * Random::value();
  for (size_t i = 0; i < spinItems.size(); ++i) {
    if (r < spinItems[i]->luck) return static_cast<int>(i);
    r -= spinItems[i]->luck;
  }
  return static_cast<int>(spinItems.size()) - 1;
}

void SpinController::Reward(bool isFreeSpin) {
  // Checked again because an ad's reward arrives later than Spin's own check, and automation can
  // call Reward directly.
  if (spinning_) return;
  const int i = GetRandom();
  // Stays -1 while the wheel turns, so a reader of the field sees a prize only after the wheel has
  // stopped.
  lastPrize_ = -1;
  selectedItemInspector = spinItems[static_cast<size_t>(i)];
  if (spinSound) spinSound->Play();
  SetWheelAngle(0.0f);
  // One item count of segments is a full turn when eight items fill the circle. With eight items,
  // a duration of 5 and prize 2, the angle is 45 * 42 = 1890, five turns plus 90 degrees.
  const int turns = static_cast<int>(spinItems.size()) * spinDuration;
  StartRoutine(SpinWheel(kSegment * static_cast<float>(i + turns), static_cast<float>(spinDuration), isFreeSpin));
}

void SpinController::SetWheelAngle(float degrees) {
  wheelAngle_ = degrees;
  wheel->SetLocalRotation(math::Euler(0.0f, 0.0f, degrees));
}

Routine SpinController::SpinWheel(float angle, float turnDuration, bool isFreeSpin) {
  spinning_ = true;
  // Kept locally, since selectedItemInspector is public and could change while the routine waits.
  SpinItem* prize = selectedItemInspector;
  const int prizeIndex = static_cast<int>(std::find(spinItems.begin(), spinItems.end(), prize) - spinItems.begin());
  for (Button* b : buttons) b->interactable = false;
  freeButton->interactable = false;
  for (Image* image : images) image->raycastTarget = true;
  co_await RealSeconds(0.25f);
  const float start = wheelAngle_;
  float elapsed = 0.0f;
  while (elapsed < turnDuration) {
    elapsed += Time::deltaTime;
    SetWheelAngle(start + angle * EaseOutQuint(elapsed / turnDuration));
    co_await NextFrame();
  }
  SetWheelAngle(start + angle);
  lastPrize_ = prizeIndex;
  if (spinWinSound) spinWinSound->Play();
  GameObject* anim = prize->isCash ? moneyAnim : gemAnim;
  Transform* animTransform = prize->isCash ? moneyAnimTransform : gemAnimTransform;
  if (animTransform && prize->image) animTransform->SetPosition(prize->image->transform().position());
  if (anim) anim->SetActive(true);
  co_await Seconds(1.35f);
  if (prize->isCash) MasterManager::Instance->EarnCoins(prize->value);
  else MasterManager::Instance->EarnGems(prize->value);
  SettingsStore::Current().Save();
  co_await Seconds(1.5f);
  if (anim) anim->SetActive(false);
  for (Button* b : buttons) b->interactable = true;
  for (Image* image : images) image->raycastTarget = false;
  spinning_ = false;
  if (isFreeSpin) {
    freeSpinUsed = true;
    // Any earlier cool-down is stopped first, so an old timer cannot release the button early.
    StopRoutine(rest_);
    rest_ = StartRoutine(FreeSpinRest());
  } else if (!freeSpinUsed) {
    freeButton->interactable = true;
  }
}

// The flag and the free button are released together, on real time, by the
// controller that outlives the wheel's screen.
Routine SpinController::FreeSpinRest() {
  co_await RealSeconds(kFreeSpinRest);
  rest_ = {};
  FreeSpinOpen();
}

void SpinController::FreeSpinOpen() {
  freeSpinUsed = false;
  // If the cool-down ends during a paid spin the button stays locked here, and the end of
  // SpinWheel enables it because the flag is already clear.
  if (!spinning_) freeButton->interactable = true;
}

}  // namespace vantor::game
