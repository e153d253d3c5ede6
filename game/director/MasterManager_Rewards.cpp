// Match-end rewards and the wallet operations of the match director.
#include <utility>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Format.h"
#include "engine/ui/Text.h"
#include "game/director/MasterManager.h"
#include "game/economy/MasterPlayerManager.h"

namespace vantor::game {
namespace {
SettingsStore& Store() { return SettingsStore::Current(); }
}  // namespace

int MasterManager::MatchCoins() const {
  int tens = static_cast<int>(timePassed) / 10;
  return tens * 50 + killedEnemyCount * 200;
}

int MasterManager::MatchGems() const {
  int tens = static_cast<int>(timePassed) / 10;
  return tens * 5 + killedEnemyCount * 10;
}

void MasterManager::EarnCoins() {
  if (matchCoins_ != 0) cashCount_ = StartRoutine(CashTextAnim(matchCoins_, 1.0f));
}

void MasterManager::EarnGems() {
  if (matchGems_ != 0)
    gemCount_ = StartRoutine(GemTextAnim(matchGems_, 1.0f));
  else
    Invoke("EnableDiedMenuButtons", 1.0f);
}

// Leaving the end panel before its counts are done (replay, garage) credits what
// is still owed at once, so a match's reward is never lost or changed.
void MasterManager::SettleMatchRewards() {
  StopRoutine(deathRoutine_);
  StopRoutine(cashCount_);
  StopRoutine(gemCount_);
  CancelInvoke("EarnCoins");
  CancelInvoke("EarnGems");
  CancelInvoke("EnableDiedMenuButtons");
  if (matchCoins_ != 0) EarnCoins(std::exchange(matchCoins_, 0));
  if (matchGems_ != 0) EarnGems(std::exchange(matchGems_, 0));
}

// Counts a label up from 0 to target over duration with a smooth start and stop.
Routine MasterManager::CountUp(Text* label, int target, float duration) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime;
    label->text = FormatN0(static_cast<int>(static_cast<float>(target) * math::SmoothStep01(elapsed / duration)));
    co_await NextFrame();
  }
  label->text = FormatN0(target);
}

Routine MasterManager::CashTextAnim(int target, float duration) {
  earnedCoinsText->text = FormatN0(0);
  co_await Seconds(0.25f);
  co_await CountUp(earnedCoinsText, target, duration);
  CashAnimImage->SetActive(true);
  co_await Seconds(1.5f);
  matchCoins_ = 0;
  EarnCoins(target);
  cashCount_ = {};
}

Routine MasterManager::GemTextAnim(int target, float duration) {
  earnedGemsText->text = FormatN0(0);
  co_await Seconds(1.25f);
  co_await CountUp(earnedGemsText, target, duration);
  GemAnimImage->SetActive(true);
  co_await Seconds(1.5f);
  matchGems_ = 0;
  EarnGems(target);
  Invoke("EnableDiedMenuButtons", 1.0f);
  gemCount_ = {};
}

void MasterManager::SetSurviveTimeText() { secondsSurvivedText->text = FormatClock(timePassed); }

// The new balance is computed once, before the wallet's count starts, so the
// stored value and the balance agree even when counts overlap. A credit is
// flushed to disk at once: a game killed right after it keeps it.
void MasterManager::EarnCoins(int value) {
  auto* wallet = MasterPlayerManager::Instance;
  const int balance = wallet->MoneyAfter(value);
  wallet->LoadPlayerWealth(false, true, balance, 0);
  Store().SetInt(wallet->PLAYER_MONEY_SAVE_KEY, balance);
  Store().Save();
}

void MasterManager::EarnGems(int value) {
  auto* wallet = MasterPlayerManager::Instance;
  const int balance = wallet->GemsAfter(value);
  wallet->LoadPlayerWealth(false, false, 0, balance);
  Store().SetInt(wallet->PLAYER_GEM_SAVE_KEY, balance);
  Store().Save();
}

}  // namespace vantor::game
