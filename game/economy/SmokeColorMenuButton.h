#pragma once
// One wheel-smoke button of the garage: a swatch of the colour and a lock
// overlay while it is not owned.
#include "engine/core/Component.h"

namespace vantor {
class Image;
}

namespace vantor::game {

class SmokeColorMenuButton : public Component {
 public:
  int buttonIndex = 0;
  Image* unlockedImage = nullptr;
  Image* colorImage = nullptr;
};

}  // namespace vantor::game
