// Match-end rewards and the wallet operations of the match director.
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

// The final death stores the match's reward at once, flushed, so a game closed
// while the end panel counts keeps it; the panel only shows it arriving.
void MasterManager::BankMatchRewards() {
  if (rewardBanked_) return;  // one reward per match, however often the end is reported
  rewardBanked_ = true;
  matchCoins_ = MatchCoins();
  matchGems_ = MatchGems();
  MasterPlayerManager::Instance->BankReward(matchCoins_, matchGems_);
}

// The wallet's labels count to the balance the reward was banked into.
void MasterManager::ShowBankedCoins() {
  matchCoins_ = 0;
  auto* wallet = MasterPlayerManager::Instance;
  wallet->LoadPlayerWealth(false, true, wallet->PlayerMoney, 0);
}

void MasterManager::ShowBankedGems() {
  matchGems_ = 0;
  auto* wallet = MasterPlayerManager::Instance;
  wallet->LoadPlayerWealth(false, false, 0, wallet->PlayerGem);
}

// Leaving the end panel before its counts are done (replay, garage) shows the
// banked reward on the wallet at once; nothing is credited twice.
void MasterManager::SettleMatchRewards() {
  StopRoutine(deathRoutine_);
  StopRoutine(cashCount_);
  StopRoutine(gemCount_);
  CancelInvoke("EarnCoins");
  CancelInvoke("EarnGems");
  CancelInvoke("EnableDiedMenuButtons");
  if (matchCoins_ != 0) ShowBankedCoins();
  if (matchGems_ != 0) ShowBankedGems();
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
  ShowBankedCoins();
  cashCount_ = {};
}

Routine MasterManager::GemTextAnim(int target, float duration) {
  earnedGemsText->text = FormatN0(0);
  co_await Seconds(1.25f);
  co_await CountUp(earnedGemsText, target, duration);
  GemAnimImage->SetActive(true);
  co_await Seconds(1.5f);
  ShowBankedGems();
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
