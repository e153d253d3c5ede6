#pragma once
// One paint button of the garage: a lock overlay while the paint is not owned,
// its number once it is.
#include "engine/core/Component.h"

namespace vantor {
class GameObject;
class Image;
}  // namespace vantor

namespace vantor::game {

class CarColorMenuButton : public Component {
 public:
  int buttonIndex = 0;
  Image* unlockedImage = nullptr;
  GameObject* text = nullptr;
};

}  // namespace vantor::game
