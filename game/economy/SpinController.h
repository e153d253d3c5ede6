#pragma once
// The spin wheel: a weighted draw decides the prize, the wheel turns several
// whole turns and eases out onto it, and the prize is paid. A spin costs 100
// gems, or a rewarded ad; after a free spin the free button rests 45 seconds.
// The controller sits outside the wheel's screen, so closing the screen mid-spin
// never stops the payment or the cool-down.
#include <vector>

#include "engine/core/Component.h"

namespace vantor {
class AudioSource;
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace vantor

namespace vantor::game {

class SpinItem;

class SpinController : public Component {
 public:
  static constexpr int kSpinPrice = 100;
  static constexpr float kFreeSpinRest = 45.0f;

  std::vector<Button*> buttons;
  std::vector<Image*> images;
  std::vector<SpinItem*> spinItems;
  SpinItem* selectedItemInspector = nullptr;
  GameObject* moneyAnim = nullptr;
  Transform* moneyAnimTransform = nullptr;
  GameObject* gemAnim = nullptr;
  Transform* gemAnimTransform = nullptr;
  AudioSource* spinSound = nullptr;
  AudioSource* spinWinSound = nullptr;
  Button* freeButton = nullptr;
  Transform* wheel = nullptr;
  int spinDuration = 5;
  bool freeSpinUsed = false;

  void Awake() override;

  void Spin(bool isFree);
  void Reward(bool isFreeSpin);
  void FreeSpinOpen();
  bool isSpinning() const { return spinning_; }
  // Index of the prize drawn by weight; the last index when the walk runs out.
  int GetRandom() const;

 private:
  Routine SpinWheel(float angle, float turnDuration, bool isFreeSpin);
  Routine FreeSpinRest();
  void SetWheelAngle(float degrees);

  float wheelAngle_ = 0.0f;
  int lastPrize_ = -1;
  bool spinning_ = false;  // from the draw until the prize is paid and the buttons are back
  RoutineHandle rest_;
};

}  // namespace vantor::game
