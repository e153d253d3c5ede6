#pragma once
// The enemy cars of the match (assets/enemies.json): three tiers of templates,
// each with its figures, body, guns, paints, wheel smokes and patrol routes, and
// optionally the nick list that replaces the director's own.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "game/economy/CarCatalogue.h"
#include "game/scene/PlayerGuns.h"

namespace vantor::game {

struct EnemyTemplate {
  std::string name;
  CarBodyLook look;
  float maxHealth = 100.0f, maxArmor = 100.0f;
  float speed = 8.0f, acceleration = 12.0f, angularSpeed = 200.0f, stoppingDistance = 2.0f;
  float detectionRadius = 20.0f, maxFollowDistance = 30.0f;
  std::vector<PlayerGunLevel> guns;  // one is drawn per car
  std::vector<int> routes;  // indices into the arena's patrol routes
  std::vector<Color> paints;
  std::vector<Color> smokes;
};

struct EnemyContent {
  std::vector<EnemyTemplate> easy, medium, hard;
  std::optional<std::vector<std::string>> nicks;
};

// Throws DataError naming the file and field: an empty tier, an empty nick list,
// a route index outside the arena's routeCount routes, an empty gun or paint list.
EnemyContent LoadEnemyContent(const std::string& path, size_t routeCount);

}  // namespace vantor::game
