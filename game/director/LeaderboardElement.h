#pragma once
// One row of the live leaderboard: a nick and a score.
#include <string>

#include "engine/core/Component.h"

namespace vantor {
class Text;
}

namespace vantor::game {

class LeaderboardElement : public Component {
 public:
  int score = 0;
  Text* nameText = nullptr;
  Text* scoreText = nullptr;
};

}  // namespace vantor::game
