// The live leaderboard of the match director: one row for the player and one per
// enemy, ranked by score; the first four places and the player's own place show.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/director/CrownAnim.h"
#include "game/director/LeaderboardElement.h"
#include "game/director/MasterManager.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/enemy/EnemyVehicle.h"

namespace vantor::game {

namespace {
constexpr int kShownPlaces = 4;  // slot 4 shows the fifth place or the player's own

LeaderboardElement* NewRow(const Prefab& rowTemplate, GameObject* parent, const std::string& nick) {
  GameObject* copy = Instantiate(rowTemplate, &parent->transform());
  auto* row = copy->GetComponent<LeaderboardElement>();
  row->nickText->text = nick;
  row->scoreText->text = "0";
  row->score = 0;
  return row;
}
}  // namespace

void MasterManager::CreateLeaderboardPlayerElement() {
  MasterPlayerManager::Instance->LoadPlayerNick();
  LeaderboardElement* row = NewRow(leaderboardElement, leaderboardContent, MasterPlayerManager::Instance->PlayerNick);
  row->isPlayer = true;
  playersLeaderboardElement = row;
  createdLeaderboardElements.emplace_back(row);
  SortItemsDescending();  // in its slot with its place even before any enemy arrives
}

void MasterManager::CreateLeaderboardenemyElement(const std::string& name, EnemyVehicle* enemy) {
  LeaderboardElement* row = NewRow(leaderboardElement, leaderboardContent, name);
  enemy->leaderboardElement = row;
  row->car = &enemy->gameObject();
  createdLeaderboardElements.emplace_back(row);
}

void MasterManager::ClearLeaderboard() {
  for (const auto& row : createdLeaderboardElements)
    if (row) Destroy(&row->gameObject());
  createdLeaderboardElements.clear();
  playersLeaderboardElement.reset();
  // Back to the player's car, so the ornament never goes down with an enemy's.
  if (CrownAnim::instance && playerGameObject) CrownAnim::instance->SetTarget(playerGameObject->transform());
}

void MasterManager::UpdatePlayersLeaderboardElement() {
  if (LeaderboardElement* row = playersLeaderboardElement.get()) {
    row->scoreText->text = std::to_string(killedEnemyCount);
    row->score = killedEnemyCount;
  }
  SortItemsDescending();
}

void MasterManager::SortItemsDescending() {
  // Rows destroyed since the last sort (a dead enemy's) leave the ranking.
  std::erase_if(createdLeaderboardElements, [](const Ref<LeaderboardElement>& row) { return !row; });
  // Ascending and stable, then reversed: ties swap places at every sort, and a row
  // added since the last sort comes first among its equals.
  // Sorted as scores and places, then the rows moved once: moving the rows at every
  // step of the sort would copy their references each time.
  std::vector<std::pair<int, size_t>> keyed;
  keyed.reserve(createdLeaderboardElements.size());
  for (size_t i = 0; i < createdLeaderboardElements.size(); ++i) keyed.emplace_back(createdLeaderboardElements[i]->score, i);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Ref<LeaderboardElement>> ranked;
  ranked.reserve(keyed.size());
  for (auto k = keyed.rbegin(); k != keyed.rend(); ++k) ranked.push_back(std::move(createdLeaderboardElements[k->second]));
  createdLeaderboardElements = std::move(ranked);

  // Places 1 to 4, then the fifth place if the player is among them, else the player's own.
  const int count = static_cast<int>(createdLeaderboardElements.size());
  std::vector<int> slotOf(static_cast<size_t>(count), -1);
  bool playerShown = false;
  for (int p = 0; p < count; ++p) {
    const LeaderboardElement& row = *createdLeaderboardElements[static_cast<size_t>(p)];
    if (p < kShownPlaces) {
      slotOf[static_cast<size_t>(p)] = p;
      playerShown = playerShown || row.isPlayer;
    } else if (playerShown || row.isPlayer) {
      slotOf[static_cast<size_t>(p)] = kShownPlaces;
      break;
    }
  }
  MarkOvertakers(slotOf);
  // Rows that stay on the board are not hidden in between, so a slide under way goes
  // on; the others wait under the hidden twin of the panel.
  for (int p = 0; p < count; ++p) {
    LeaderboardElement& row = *createdLeaderboardElements[static_cast<size_t>(p)];
    const int slot = slotOf[static_cast<size_t>(p)];
    if (slot < 0) {
      row.transform().SetParent(&reorderParent->transform(), true);
      row.gameObject().SetActive(false);
      continue;
    }
    row.index = slot;
    row.indexText->text = std::to_string(p + 1);
    row.transform().SetParent(&leaderboardContent->transform(), true);
    row.gameObject().SetActive(true);
    row.ApplyProperties(false);
  }
  CrownTheLeader();
}

// A row that rises past a row staying on the board overtakes it; the row passed
// just slides down in the column.
void MasterManager::MarkOvertakers(const std::vector<int>& slotOf) {
  const size_t count = createdLeaderboardElements.size();
  for (size_t a = 0; a < count; ++a) {
    LeaderboardElement& row = *createdLeaderboardElements[a];
    row.overtakes = false;
    if (slotOf[a] < 0 || row.shownSlot < 0) continue;
    for (size_t b = 0; b < count && !row.overtakes; ++b) {
      const LeaderboardElement& other = *createdLeaderboardElements[b];
      row.overtakes = b != a && slotOf[b] >= 0 && other.shownSlot >= 0 && other.shownSlot < row.shownSlot &&
                      slotOf[b] > slotOf[a];
    }
  }
}

void MasterManager::CrownTheLeader() {
  if (!CrownAnim::instance || createdLeaderboardElements.empty()) return;
  const LeaderboardElement* leader = createdLeaderboardElements.front().get();
  Transform* car = nullptr;
  if (leader->isPlayer) {
    car = &playerGameObject->transform();
  } else {
    // The leader's car while the director still counts it among the field.
    for (const auto& enemy : createdEnemies)
      if (enemy && enemy == leader->car.get()) car = &enemy->transform();
  }
  if (car && CrownAnim::instance->transform().parent() != car) CrownAnim::instance->SetTarget(*car);
}

std::string MasterManager::LeaderboardText() const {
  std::vector<const LeaderboardElement*> shown;
  for (const auto& row : createdLeaderboardElements)
    if (row && row->gameObject().activeSelf()) shown.push_back(row.get());
  std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->index < b->index; });
  std::string text;
  for (const LeaderboardElement* row : shown) {
    if (!text.empty()) text += " | ";
    text += row->indexText->text + " " + row->nickText->text + " " + row->scoreText->text;
  }
  return text;
}

}  // namespace vantor::game
