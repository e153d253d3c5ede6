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
  int coins = MatchCoins();
  if (coins != 0) StartRoutine(CashTextAnim(coins, 1.0f));
}

void MasterManager::EarnGems() {
  int gems = MatchGems();
  if (gems != 0)
    StartRoutine(GemTextAnim(gems, 1.0f));
  else
    Invoke("EnableDiedMenuButtons", 1.0f);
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
  EarnCoins(target);
}

Routine MasterManager::GemTextAnim(int target, float duration) {
  earnedGemsText->text = FormatN0(0);
  co_await Seconds(1.25f);
  co_await CountUp(earnedGemsText, target, duration);
  GemAnimImage->SetActive(true);
  co_await Seconds(1.5f);
  EarnGems(target);
  Invoke("EnableDiedMenuButtons", 1.0f);
}

void MasterManager::SetSurviveTimeText() { secondsSurvivedText->text = FormatClock(timePassed); }

// The new balance is computed once, before the wallet's count starts, so the
// stored value and the balance agree even when counts overlap.
void MasterManager::EarnCoins(int value) {
  auto* wallet = MasterPlayerManager::Instance;
  int balance = wallet->PlayerMoney + value;
  wallet->LoadPlayerWealth(false, true, balance, 0);
  Store().SetInt(wallet->PLAYER_MONEY_SAVE_KEY, balance);
}

void MasterManager::EarnGems(int value) {
  auto* wallet = MasterPlayerManager::Instance;
  int balance = wallet->PlayerGem + value;
  wallet->LoadPlayerWealth(false, false, 0, balance);
  Store().SetInt(wallet->PLAYER_GEM_SAVE_KEY, balance);
}

}  // namespace vantor::game
