#pragma once
// The small bar canvas that floats over a car: health, armour and power-up strips,
// and for enemies the nick above them. One look for the player and every enemy.
#include <string>

#include "engine/core/Prefab.h"

namespace vantor {
class Canvas;
class Image;
class Text;
class World;
}  // namespace vantor

namespace vantor::game {

struct EntityBars {
  Canvas* canvas = nullptr;
  Image* health = nullptr;
  Image* armor = nullptr;
  Image* skill = nullptr;
  Text* nick = nullptr;  // only with a nick line
};

// A world-space canvas tilted toward the match camera; a root object.
EntityBars BuildEntityBars(World& world, const std::string& name, bool withNick);

// The enemies' bar template: the bars with their EnemyCarEntityCanvas wired.
Prefab EnemyCarEntityCanvasPrefab();

}  // namespace vantor::game
