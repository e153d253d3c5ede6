#pragma once
// The levels of the player's gun as authored beside the car figures
// (assets/catalogue.json, "playerGuns"): look, kills to reach, cadence, bullet.
#include <string>
#include <vector>

namespace vantor::game {

struct PlayerGunLevel {
  std::string name;
  std::string model;  // twin, gatling, cannon
  int requiredKillCount = 0;
  float shootInterval = 1.0f;
  float damage = 20.0f;
  float bulletSpeed = 800.0f;
  float bulletLifetime = 1.0f;
  int homingDraw = 2;  // upper bound of the homing draw: 0 always homes
  int shotSound = 0;
  float scale = 1.0f;
};

// Throws DataError naming the file and field for anything missing or malformed;
// the first level is reached with 0 kills and each later one needs strictly more.
std::vector<PlayerGunLevel> LoadPlayerGuns(const std::string& path);

}  // namespace vantor::game
