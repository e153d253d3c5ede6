#include "game/economy/MasterPlayerManager.h"

#include <algorithm>

#include "engine/app/Automation.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/enemy/DamageNumbersManager.h"

namespace vantor::game {
namespace {
SettingsStore& Store() { return SettingsStore::Current(); }

void SetLabel(Text* label, const std::string& text) {
  if (label) label->text = text;
}
}  // namespace

const std::vector<std::string>& MasterPlayerManager::RandomNicks() {
  static const std::vector<std::string> nicks = {
      "RedPanda", "SunKid",   "BlueJay",  "StarBoy",  "MoonGal", "SkyBug",   "SeaStar",  "IceCube", "FunBear",
      "ToyFish",  "CatTail",  "SunFish",  "JoyWorm",  "ZenFrog", "HotDog",   "SnowPup",  "ElfKid",  "BigSmile",
      "SunBeam",  "CoolCat",  "MoonBug",  "StarFish", "NightOwl", "SeaHorse", "RainKid", "MudPig",  "JoyRat",
      "ZenBat",   "EcoFox",   "DayHawk",  "SunRay",   "FireAnt", "WetHen",   "DryLion",  "OldApe",  "NewtKid",
      "JoyFawn",  "ZenRam",   "NutFox",   "GemToad",  "WaxCat",  "ToyBee",   "FogMoth",  "GumFrog", "LogHog",
      "MudHen",   "TopDog",   "JamRam",   "WigBug"};
  return nicks;
}

void MasterPlayerManager::Awake() {
  if (Instance && Instance != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
  RegisterAutomation();
}

void MasterPlayerManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MasterPlayerManager::RegisterAutomation() {
  const std::string cls = "MasterPlayerManager";
  Automation::RegisterField(cls, "PlayerMoney", this, [this] { return std::to_string(PlayerMoney); });
  Automation::RegisterField(cls, "PlayerGem", this, [this] { return std::to_string(PlayerGem); });
  Automation::RegisterField(cls, "PlayerNick", this, [this] { return PlayerNick; });
  Automation::RegisterField(cls, "CurrentCarIndex", this, [this] { return std::to_string(CurrentCarIndex); });
  RegisterOperation("SetDefaultNick", [this] { SetDefaultNick(); });
  RegisterOperation("ChangePlayerNick", [this] { ChangePlayerNick(); });
  RegisterOperation("RandomNick", [this] { RandomNick(); });
  RegisterGarageOperations();
}

void MasterPlayerManager::Start() {
  if (Instance != this) return;  // a second profile is on its way out
  for (VantorCar* car : vantorCars) car->LoadData();
  KeepFirstCarOwned();
  LoadSavedCar();
  LoadPlayerWealth(true, true, 0, 0);
  LoadPlayerNick();
}

void MasterPlayerManager::ShowMoney(int value) {
  shownMoney_ = value;
  SetLabel(playerMoneyText, FormatN0(value));
  SetLabel(playerMoneyText2, FormatN0(value));
}

void MasterPlayerManager::ShowGems(int value) {
  shownGems_ = value;
  SetLabel(playerGemText, FormatN0(value));
  SetLabel(playerGemText2, FormatN0(value));
}

int MasterPlayerManager::ClampBalance(int64_t balance) {
  return static_cast<int>(std::clamp<int64_t>(balance, 0, kMaxBalance));
}

// A stored balance outside the bounds (a damaged or edited save) reads as the
// nearest bound, which is written back so the store and the wallet agree.
int MasterPlayerManager::ReadBalance(const std::string& key) {
  const int64_t stored = Store().GetWholeNumber(key, 0);
  const int balance = ClampBalance(stored);
  if (balance != stored) {
    Log::Errorf("stored {} = {} is outside 0 to {}; read as {}", key, stored, kMaxBalance, balance);
    Store().SetInt(key, balance);
  }
  return balance;
}

void MasterPlayerManager::LoadPlayerWealth(bool start, bool cash, int toCash, int toGem) {
  if (start) {
    // A load replaces whatever a running count was heading to (a reset of the
    // progress mid-count), or the count would bring its old target back.
    StopRoutine(moneyCount_);
    StopRoutine(gemCount_);
    if (Store().HasKey(PLAYER_MONEY_SAVE_KEY)) {
      PlayerMoney = ReadBalance(PLAYER_MONEY_SAVE_KEY);
      PlayerGem = ReadBalance(PLAYER_GEM_SAVE_KEY);
    } else {
      PlayerMoney = playerStartMoney;
      PlayerGem = playerStartGem;
      Store().SetInt(PLAYER_MONEY_SAVE_KEY, PlayerMoney);
      Store().SetInt(PLAYER_GEM_SAVE_KEY, PlayerGem);
    }
    ShowMoney(PlayerMoney);
    ShowGems(PlayerGem);
    return;
  }
  // The balance changes at once; only the labels count, from what they show now.
  toCash = ClampBalance(toCash);
  toGem = ClampBalance(toGem);
  if (cash) {
    PlayerMoney = toCash;
    StopRoutine(moneyCount_);
    moneyCount_ = StartRoutine(ChangeCash(shownMoney_, toCash, 1.0f));
  } else {
    PlayerGem = toGem;
    StopRoutine(gemCount_);
    gemCount_ = StartRoutine(ChangeGem(shownGems_, toGem, 1.0f));
  }
}

// The balance was set when the count began: setting it again at the end would
// undo a change made meanwhile (a banked reward, a reset of the progress).
Routine MasterPlayerManager::ChangeCash(int start, int target, float duration) {
  co_await CountLabels(&MasterPlayerManager::ShowMoney, start, target, duration);
  moneyCount_ = {};
}

Routine MasterPlayerManager::ChangeGem(int start, int target, float duration) {
  co_await CountLabels(&MasterPlayerManager::ShowGems, start, target, duration);
  gemCount_ = {};
}

// One currency's pair of labels counts from start to target with a smooth start and stop.
Routine MasterPlayerManager::CountLabels(void (MasterPlayerManager::*show)(int), int start, int target,
                                         float duration) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime;
    float s = math::SmoothStep01(elapsed / duration);
    // In double: a float cannot hold every count up to the top balance, and would show past it.
    (this->*show)(static_cast<int>(start + static_cast<double>(target - start) * s));
    co_await NextFrame();
  }
  (this->*show)(target);
}

void MasterPlayerManager::BankReward(int money, int gems) {
  PlayerMoney = MoneyAfter(money);
  PlayerGem = GemsAfter(gems);
  Store().SetInt(PLAYER_MONEY_SAVE_KEY, PlayerMoney);
  Store().SetInt(PLAYER_GEM_SAVE_KEY, PlayerGem);
  Store().Save();
}

void MasterPlayerManager::AddToPlayerMoney(int addedMoney) { Store().SetInt(PLAYER_MONEY_SAVE_KEY, MoneyAfter(addedMoney)); }
void MasterPlayerManager::AddToPlayerGems(int addedGem) { Store().SetInt(PLAYER_GEM_SAVE_KEY, GemsAfter(addedGem)); }

void MasterPlayerManager::ShowNick() {
  // The field starts from the stored nick, so a submit without typing keeps it.
  if (playerNickInputField) playerNickInputField->SetTextWithoutNotify(PlayerNick);
  SetLabel(playerNickField, PlayerNick);
  SetLabel(playerNickText, PlayerNick);
}

void MasterPlayerManager::LoadPlayerNick() {
  if (!Store().HasKey("PLAYER_NICK")) {
    SetDefaultNick();
    return;
  }
  PlayerNick = Store().GetString("PLAYER_NICK");
  ShowNick();
}

void MasterPlayerManager::SetDefaultNick() {
  PlayerNick = "Player" + std::to_string(Random::Range(1, 500));
  if (playerNickInputField) playerNickInputField->SetText(PlayerNick);
  SetLabel(playerNickField, PlayerNick);
  Store().SetString("PLAYER_NICK", PlayerNick);
  Store().Save();
  SetLabel(playerNickText, PlayerNick);
}

void MasterPlayerManager::ChangePlayerNick() {
  PlayerNick = playerNickInputField ? playerNickInputField->text() : std::string();
  Store().SetString("PLAYER_NICK", PlayerNick);
  Store().Save();
  ShowNick();  // the label beside the field too, or it keeps the old nick until the next load
  if (PlayerNick == bonusNick) {
    PlayerGem = GemsAfter(100);
    Store().SetInt(PLAYER_GEM_SAVE_KEY, PlayerGem);
    StopRoutine(gemCount_);
    ShowGems(PlayerGem);
  }
}

void MasterPlayerManager::RandomNick() {
  const auto& nicks = RandomNicks();
  const std::string& nick = nicks[static_cast<size_t>(Random::Range(0, static_cast<int>(nicks.size())))];
  SetLabel(playerNickField, nick);
  if (playerNickInputField) playerNickInputField->SetText(nick);
  ChangePlayerNick();
}

// A save that says the first car is not owned would leave a player with no car to
// play: the first car is always owned.
void MasterPlayerManager::KeepFirstCarOwned() {
  if (vantorCars.empty() || vantorCars[0]->isUnlocked) return;
  VantorCar& first = *vantorCars[0];
  Log::Errorf("stored {} says the first car, {}, is not owned; it always is, owned again", first.UnlockedKey(),
              first.carName);
  first.UnlockCar();
}

int MasterPlayerManager::FirstOwnedCarIndex() const {
  for (size_t i = 0; i < vantorCars.size(); ++i)
    if (vantorCars[i]->isUnlocked) return static_cast<int>(i);
  return 0;
}

void MasterPlayerManager::LoadSavedCar() {
  LoadPlayerNick();
  CurrentCarIndex = Store().GetInt(CURRENT_INDEX_SAVE_KEY, 0);
  if (vantorCars.empty()) return;
  // The stored selection is always an owned car: anything else (a damaged or edited
  // save) falls back to the first owned car, written back so a match is played in it.
  if (CurrentCarIndex < 0 || static_cast<size_t>(CurrentCarIndex) >= vantorCars.size() ||
      !vantorCars[static_cast<size_t>(CurrentCarIndex)]->isUnlocked) {
    const int fallback = FirstOwnedCarIndex();
    Log::Errorf("stored {} = {} is not an owned car of the {} in the catalogue; selecting car {} ({})",
                CURRENT_INDEX_SAVE_KEY, CurrentCarIndex, vantorCars.size(), fallback,
                vantorCars[static_cast<size_t>(fallback)]->carName);
    CurrentCarIndex = fallback;
    Store().SetInt(CURRENT_INDEX_SAVE_KEY, CurrentCarIndex);
    Store().Save();
  }
  CreateNewCar();
  SetLabel(carNameText, vantorCars[static_cast<size_t>(CurrentCarIndex)]->carName);
  SetCarStats();
}

// The screen is set for the reloaded car, or it would keep the lock, prices and
// buy button of a locked car that was on show, without the selection stored anew.
void MasterPlayerManager::ReloadProgress() {
  pending_ = {};
  for (VantorCar* car : vantorCars) car->LoadData();
  KeepFirstCarOwned();
  LoadSavedCar();
  LoadPlayerWealth(true, true, 0, 0);
  if (vantorCars.empty()) return;
  if (CurrentCar().isUnlocked) ShowOwnedCarScreen();
  else ShowLockedCarStats();
}

int MasterPlayerManager::SelectedCarIndex() const {
  const int stored = Store().GetInt(CURRENT_INDEX_SAVE_KEY, 0);
  if (stored < 0 || static_cast<size_t>(stored) >= vantorCars.size()) return FirstOwnedCarIndex();
  return vantorCars[static_cast<size_t>(stored)]->isUnlocked ? stored : FirstOwnedCarIndex();
}

void MasterPlayerManager::EnemyDieCashEffect(Vec3 pos) { StartRoutine(CashEfect(pos)); }

// Display only: the match end pays the same amounts per kill.
Routine MasterPlayerManager::CashEfect(Vec3 pos) {
  co_await Seconds(0.35f);
  DamageNumbersManager* numbers = DamageNumbersManager::instance;
  if (!numbers) co_return;
  DamageNumbersManager::Spawn(numbers->_CashNumber, numbers->_CashNumberSettings, pos + Vec3(0, 3, 0), 200.0f);
  DamageNumbersManager::Spawn(numbers->_GemNumber, numbers->_GemNumberSettings, pos + Vec3(0, 6, 0), 10.0f);
}

}  // namespace vantor::game
