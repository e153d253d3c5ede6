#pragma once
// One prize segment of the spin wheel: an amount of money or gems and its weight in the draw.
#include "engine/core/Component.h"

namespace vantor {
class Image;
class Text;
}  // namespace vantor

namespace vantor::game {

class SpinItem : public Component {
 public:
  bool isCash = true;
  Text* text = nullptr;
  Image* image = nullptr;
  float luck = 1.0f;
  int value = 0;

  void Start() override;
};

}  // namespace vantor::game
