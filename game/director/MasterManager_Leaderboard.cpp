// The live leaderboard of the match director. Placeholder until the leaderboard
// is built: rows are not created yet, so these keep the lists empty.
#include "game/director/LeaderboardElement.h"
#include "game/director/MasterManager.h"

namespace vantor::game {

void MasterManager::CreateLeaderboardPlayerElement() {}

void MasterManager::CreateLeaderboardenemyElement(const std::string&, EnemyVehicle*) {}

void MasterManager::ClearLeaderboard() {
  createdLeaderboardElements.clear();
  playersLeaderboardElement = nullptr;
}

void MasterManager::SortItemsDescending() {}

}  // namespace vantor::game
