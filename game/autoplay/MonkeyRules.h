#pragma once
// The game's part of the monkey (engine/app/Monkey.h): the rules it checks every
// frame and the random acts only the game knows of.
//   "time scale back to 1"     within kTimeBackSeconds of the last pop-up or ad that
//                              holds the game (pause menu, revive offer, an ad) closing
//   "balances within bounds"   money and gems, in memory and stored, from 0 to MasterPlayerManager::kMaxBalance
//   "store equals memory at flush"  at every Save the stored wallet, nick and owned
//                              cars, paints and smoke colours are those in memory
// Its own act: the outcome of the next ad shown, drawn from every outcome the
// ad service can play (watched, closed early, failed, hung, rewarded twice, ...).
#include <string>

namespace vantor {
class Monkey;
class SettingsStore;
}  // namespace vantor

namespace vantor::game {

inline constexpr float kTimeBackSeconds = 2.0f;

void AddGameMonkeyRules(Monkey& monkey);

// Where the store differs from the values in memory (empty when it does not): one
// key, with both values. For the flush rule and its tests.
std::string StoreDiffersFromMemory(const SettingsStore& store);

}  // namespace vantor::game
