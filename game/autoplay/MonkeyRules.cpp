/*
 * Gives the monkey three rules and one random act. A rule returns an empty string when it holds
 * and otherwise a text that describes the breach. The flush rule works in two halves: a hook on
 * the store compares at each Save and keeps the first mismatch in a shared RulesState, and the
 * rule reports it at its next check. A key absent from the store is skipped, not reported.
 */
#include "game/autoplay/MonkeyRules.h"

#include <charconv>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "engine/app/Monkey.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/HouseAdService.h"
#include "game/ads/VantorAdmobManager.h"
#include "game/director/RevivePopUpController.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/presentation/PauseMenu.h"

namespace vantor::game {
namespace {

// Held by shared_ptr in two of the rules and in the store's hook, because they run after
// AddGameMonkeyRules has returned.
struct RulesState {
  float lastHeldAt = 0.0f;  // unscaled time at which something last held the game
  bool armed = false;       // the scene has loaded what it keeps: flushes are checked from here on
  std::string flushMismatch;
};

// Something on screen that rightly holds the game at time scale 0.
bool GameHeld() {
  if (PauseMenu::Instance && PauseMenu::Instance->isOpen()) return true;
  if (RevivePopUpController::Instance && RevivePopUpController::Instance->isOpen()) return true;
  if (const VantorAdmobManager* ads = VantorAdmobManager::Instance; ads && (ads->IsShowingAd() || ads->gamePaused()))
    return true;
  const World* world = World::Current();
  const HouseAdService* service = world ? world->FindObjectOfType<HouseAdService>(true) : nullptr;
  return service && service->isShowing();
}

std::optional<long long> StoredNumber(const SettingsStore& store, const std::string& key) {
  std::optional<std::string> text = store.Peek(key);
  long long value = 0;
  // from_chars stops at the first character that does not fit a number, so "12x" gives 12; text
  // with no number at its start, or one too big for long long, gives no value.
  if (!text || std::from_chars(text->data(), text->data() + text->size(), value).ec != std::errc()) return std::nullopt;
  return value;
}

std::string Differs(const std::string& key, const std::string& stored, const std::string& memory) {
  return fmt::format("{} is {} in the store and {} in memory", key, stored, memory);
}

std::string CheckFlag(const SettingsStore& store, const std::string& key, bool owned) {
  std::optional<long long> stored = StoredNumber(store, key);
  // Any stored number but 0 means owned: for an owned item 0 is reported, while 1 or 2 passes.
  if (!stored || (*stored != 0) == owned) return {};
  return Differs(key, std::to_string(*stored), owned ? "owned" : "not owned");
}

// Takes a long long so that a stored number too big for an int is compared as it is, not cut down
// first. Both bounds are themselves allowed.
std::string CheckBalance(const char* what, long long value) {
  if (value >= 0 && value <= MasterPlayerManager::kMaxBalance) return {};
  return fmt::format("{} is {}, outside 0 to {}", what, value, MasterPlayerManager::kMaxBalance);
}

}  // namespace

std::string StoreDiffersFromMemory(const SettingsStore& store) {
  const MasterPlayerManager* profile = MasterPlayerManager::Instance;
  if (!profile) return {};
  const std::pair<const std::string*, int> balances[] = {{&profile->PLAYER_MONEY_SAVE_KEY, profile->PlayerMoney},
                                                         {&profile->PLAYER_GEM_SAVE_KEY, profile->PlayerGem}};
  for (const auto& [key, memory] : balances)
    if (std::optional<long long> stored = StoredNumber(store, *key); stored && *stored != memory)
      return Differs(*key, std::to_string(*stored), std::to_string(memory));
  if (std::optional<std::string> nick = store.Peek("PLAYER_NICK"); nick && *nick != profile->PlayerNick)
    return Differs("PLAYER_NICK", '"' + *nick + '"', '"' + profile->PlayerNick + '"');
  for (const VantorCar* car : profile->vantorCars) {
    if (std::string d = CheckFlag(store, car->UnlockedKey(), car->isUnlocked); !d.empty()) return d;
    for (const ColorShopItem& paint : car->shopMaterials)
      if (std::string d = CheckFlag(store, paint.itemSaveKey, paint.isUnlocked); !d.empty()) return d;
    for (const SmokeShopItem& smoke : car->smokeShopItems)
      if (std::string d = CheckFlag(store, smoke.itemSaveKey, smoke.isUnlocked); !d.empty()) return d;
  }
  return {};
}

void AddGameMonkeyRules(Monkey& monkey) {
  auto state = std::make_shared<RulesState>();

  monkey.AddRule("time scale back to 1", [state]() -> std::string {
    if (GameHeld()) {
      // Moved on at each held frame, so the time counts from the last one. Unscaled time is
      // needed, since scaled time stands still at scale 0.
      state->lastHeldAt = Time::unscaledTime;
      return {};
    }
    const float since = Time::unscaledTime - state->lastHeldAt;
    // If the game was last held at 10.0 s, a scale of 0 passes at 11.5 s and is reported at 12.1
    // s.
    if (Time::timeScale == 1.0f || since <= kTimeBackSeconds) return {};
    return fmt::format("the time scale is {} {:.2f} s after the last pop-up or ad that held the game closed",
                       Time::timeScale, since);
  });

  monkey.AddRule("balances within bounds", []() -> std::string {
    const MasterPlayerManager* profile = MasterPlayerManager::Instance;
    if (!profile) return {};
    if (std::string b = CheckBalance("PlayerMoney", profile->PlayerMoney); !b.empty()) return b;
    if (std::string b = CheckBalance("PlayerGem", profile->PlayerGem); !b.empty()) return b;
    if (const SettingsStore* store = SettingsStore::CurrentOrNull()) {
      for (const std::string* key : {&profile->PLAYER_MONEY_SAVE_KEY, &profile->PLAYER_GEM_SAVE_KEY})
        if (std::optional<long long> stored = StoredNumber(*store, *key))
          if (std::string b = CheckBalance(("stored " + *key).c_str(), *stored); !b.empty()) return b;
    }
    return {};
  });

  // A store must be current by now; without one no hook is set and the flush rule has nothing to
  // report.
  if (SettingsStore* store = SettingsStore::CurrentOrNull()) {
    store->onSave = [state](const SettingsStore& saving) {
      // Compared as the hook runs, since by the next check the two sides may agree again. The
      // first mismatch is kept and not cleared, so the rule goes on reporting it.
      if (state->armed && state->flushMismatch.empty()) state->flushMismatch = StoreDiffersFromMemory(saving);
    };
  }
  monkey.AddRule("store equals memory at flush", [state]() -> std::string {
    state->armed = true;  // the first frame has loaded the profile
    return state->flushMismatch.empty() ? std::string() : "at a flush, " + state->flushMismatch;
  });

  monkey.AddAction(4.0f, [](std::mt19937_64& dice) {
    World* world = World::Current();
    HouseAdService* service = world ? world->FindObjectOfType<HouseAdService>(true) : nullptr;
    const auto& names = ShowOutcomeNames();
    if (!service || names.empty()) return;
    // The distribution includes both ends, hence size() - 1, which would wrap round for an empty
    // list; the return above rules that out.
    const std::string& name = names[std::uniform_int_distribution<size_t>(0, names.size() - 1)(dice)];
    if (auto outcome = ParseShowOutcome(name)) service->SetNextOutcome(*outcome);
  });
}

}  // namespace vantor::game
