#pragma once
// The bars above an enemy car: health, armour and power-up strips and the nick.
// It has no behaviour; the enemy entity writes all of it every frame.
#include "engine/core/Component.h"

namespace vantor {
class Image;
class RectTransform;
class Text;
}  // namespace vantor

namespace vantor::game {

class EnemyCarEntityCanvas : public Component {
 public:
  RectTransform* rectTransform = nullptr;
  Image* HealthBar = nullptr;
  Image* ArmorBar = nullptr;
  Image* SkillBar = nullptr;
  Text* nickText = nullptr;
};

}  // namespace vantor::game
