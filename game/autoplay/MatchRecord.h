#pragma once
// What the autopilot saw of one match, printed as one JSON line when it ends:
// {"match":1,"survivedSeconds":132.4,"kills":3,"coins":150,"gems":15,"revived":true,
//  "car":"Scout","deathsByCause":{"enemy":2}}
#include <map>
#include <string>

namespace vantor::game {

struct MatchRecord {
  int match = 0;
  double survivedSeconds = 0.0;
  int kills = 0;
  int coins = 0;
  int gems = 0;
  bool revived = false;
  std::string car;
  std::map<std::string, int> deathsByCause;

  std::string ToJson() const;
};

}  // namespace vantor::game
