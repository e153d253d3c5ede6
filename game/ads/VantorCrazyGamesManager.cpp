/*
 * Offers three parameterless operations and two readable fields to automation, keeps one started
 * component reachable through instance, and runs a reward callback only while isTest is set.
 */
#include "game/ads/VantorCrazyGamesManager.h"

#include "engine/app/Automation.h"

namespace vantor::game {

void VantorCrazyGamesManager::Awake() {
  RegisterOperation("MidGameAd", [this] { MidGameAd(); });
  RegisterOperation("GameplayStart", [this] { GameplayStart(); });
  RegisterOperation("GameplayStop", [this] { GameplayStop(); });
  Automation::RegisterField("VantorCrazyGamesManager", "isTest", this, [this] { return Automation::FormatBool(isTest); });
  Automation::RegisterField("VantorCrazyGamesManager", "isInstance", this,
                            [this] { return Automation::FormatBool(instance == this); });
}

void VantorCrazyGamesManager::Start() {
  // A later component leaves the first in place, which is why OnDestroy compares before it clears.
  if (!instance) instance = this;
}

void VantorCrazyGamesManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void VantorCrazyGamesManager::RewardedAd(const std::function<void()>& action, const std::string&) {
  // Calling an empty std::function throws, so action is tested too.
  if (action && isTest) action();
}

}  // namespace vantor::game
