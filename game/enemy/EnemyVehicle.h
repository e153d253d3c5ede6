#pragma once
// The brain of one enemy car. Placeholder until enemies are built: it holds what
// the match director reads and writes.
#include <string>

#include "engine/core/Component.h"

namespace vantor::game {

class LeaderboardElement;

class EnemyVehicle : public Component {
 public:
  bool canFollowPlayer = true;
  bool PlayerIsDead = false;
  int killedEnemyCount = 0;
  std::string nick;
  Ref<LeaderboardElement> leaderboardElement;

  void SetNick(const std::string& value) { nick = value; }
  void KillCountUpdate() {}
  void DisableShooting() {}
};

}  // namespace vantor::game
