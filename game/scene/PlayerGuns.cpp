/*
 * Reads the "playerGuns" list of a data file into a vector, one level at a time and in file order.
 * Each field is checked against its range as it is read, and a bad one fails on the spot, so a
 * caller gets either a full list or none.
 */
#include "game/scene/PlayerGuns.h"

#include <set>

#include "game/content/DataFile.h"

namespace vantor::game {

std::vector<PlayerGunLevel> LoadPlayerGuns(const std::string& path) {
  static const std::set<std::string> kModels = {"twin", "gatling", "cannon"};
  DataFile file(path);
  DataField list = file.root()["playerGuns"];
  if (list.Size() < 1) list.Fail("at least one gun level");
  std::vector<PlayerGunLevel> levels;
  for (size_t i = 0; i < list.Size(); ++i) {
    DataField g = list.At(i);
    PlayerGunLevel level;
    level.name = g["name"].String();
    level.model = g["model"].String();
    if (!kModels.contains(level.model)) g["model"].Fail("one of twin, gatling, cannon");
    level.requiredKillCount = g["requiredKillCount"].Integer(0, 100000);
    if (i == 0 && level.requiredKillCount != 0) g["requiredKillCount"].Fail("0 for the first level");
    // The last element is the level just read, so the file must list levels by rising kills: after
    // one at 10 the next needs at least 11, and an equal count fails too.
    if (i > 0 && level.requiredKillCount <= levels.back().requiredKillCount)
      g["requiredKillCount"].Fail("more kills than the level before");
    level.shootInterval = g["shootInterval"].Number(0.05f, 10.0f);
    level.damage = g["damage"].Number(0.0f, 10000.0f);
    level.bulletSpeed = g["bulletSpeed"].Number(1.0f, 2000.0f);
    level.bulletLifetime = g["bulletLifetime"].Number(0.05f, 10.0f);
    level.homingDraw = g["homingDraw"].Integer(0, 100);
    level.shotSound = g["shotSound"].Integer(0, 4);  // the sound set has shots 0 to 4
    level.scale = g["scale"].Number(0.2f, 5.0f);
    levels.push_back(level);
  }
  return levels;
}

}  // namespace vantor::game
