#pragma once
// The wreck shown when the player's car is destroyed. Placeholder until the
// body assembly is built.
#include "engine/core/Component.h"

namespace vantor::game {

class VantorDieEffect : public Component {
 public:
  void EnableDieEffect() {}
};

}  // namespace vantor::game
