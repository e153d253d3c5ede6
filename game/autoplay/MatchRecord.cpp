/*
 * Writes one match as a single line of JSON, its keys in the order they are assigned.
 */
#include "game/autoplay/MatchRecord.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace vantor::game {

std::string MatchRecord::ToJson() const {
  nlohmann::ordered_json j;
  j["match"] = match;
  // Keeps one decimal: 132.44 becomes 1324.4, then 1324, then 132.4.
  j["survivedSeconds"] = std::round(survivedSeconds * 10.0) / 10.0;
  j["kills"] = kills;
  j["coins"] = coins;
  j["gems"] = gems;
  j["revived"] = revived;
  j["car"] = car;
  // Set first so that a match without deaths still has the key, as {}.
  j["deathsByCause"] = nlohmann::ordered_json::object();
  for (const auto& [cause, count] : deathsByCause) j["deathsByCause"][cause] = count;
  return j.dump();
}

}  // namespace vantor::game
