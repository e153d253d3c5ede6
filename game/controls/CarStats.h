#pragma once
// One garage stat card: the health, armour and speed bars of a car.
#include "engine/core/Component.h"

namespace vantor {
class Image;
}

namespace vantor::game {

class CarStats : public Component {
 public:
  Image* healthBar = nullptr;
  Image* armorBar = nullptr;
  Image* speedBar = nullptr;
};

}  // namespace vantor::game
