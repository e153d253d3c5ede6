#pragma once
// One row of the live leaderboard: place, nick and score. The director's sort gives
// it a slot (0 to 4); the row then takes that slot's look and slides there.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/Sprite.h"

namespace vantor {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace vantor

namespace vantor::game {

class LeaderboardElement : public Component {
 public:
  int index = 0;
  int score = 0;
  Text* indexText = nullptr;
  Text* nickText = nullptr;
  Text* scoreText = nullptr;
  bool isPlayer = false;
  Ref<GameObject> car;  // the enemy car the row ranks (none on the player's row)
  Image* elementImage = nullptr;
  Sprite playerImage;
  Sprite normalImage;
  GameObject* CrownImage = nullptr;
  // Set by the sort: this row passes a row that stays on the board, so it takes
  // the lane beside the column instead of sliding through it.
  bool overtakes = false;
  int shownSlot = -1;  // the slot it stands in or heads for, -1 while off the board

  void Start() override;
  void OnDisable() override;

  void ApplyProperties(bool isStart);
  // The slot's resting place, where a slide ends.
  static Vec2 SlotPosition(int slot);

 private:
  Routine GoToAnchoredPos(RectTransform* t, Vec2 target, float duration, float delay,
                          std::function<void()> OnComplate);
  void MoveTo(Vec2 target, bool atOnce);
  Routine Overtake(Vec2 target);

  RectTransform* rectTransform = nullptr;
  RoutineHandle slide_;
  Vec2 slideTarget_{0.0f};
};

}  // namespace vantor::game
