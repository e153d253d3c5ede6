#pragma once
// Fades an enemy's overhead bars and nick with its distance from the player's car,
// so a crowded fight shows the read-outs of the cars that matter and hides the rest.
// Drawing only: the bars' values are still written as before.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vantor {
class Canvas;
class Graphic;
}  // namespace vantor

namespace vantor::game {

class BarDistanceFade : public Component {
 public:
  float fullUntil = 28.0f;  // units from the player's car: fully shown up to here
  float hiddenFrom = 40.0f;  // and gone from here

  void Awake() override;
  void LateUpdate() override;
  // 1 near the player's car, 0 far away; the bars of a match without a player stay shown.
  float OpacityAt(float distance) const;
  float opacity() const { return opacity_; }

 private:
  void Apply(float opacity);
  Ref<GameObject> player_;
  Canvas* canvas_ = nullptr;
  std::vector<Graphic*> graphics_;
  float opacity_ = 1.0f;
};

}  // namespace vantor::game
