#pragma once
// The shared reward sequence of the gem and money offers: after a rewarded ad,
// the currency animation plays, the amount is paid, the pop-up closes and the
// offer's plus button rests 45 seconds. The controller sits outside the pop-up,
// so closing the pop-up or leaving the garage mid-sequence still pays.
#include <vector>

#include "engine/core/Component.h"
#include "game/economy/RewardedAds.h"

namespace vantor {
class AudioSource;
class Button;
class GameObject;
class Transform;
}  // namespace vantor

namespace vantor::game {

class PopUpAnim;

class CurrencyPopUpController : public Component {
 public:
  static constexpr float kPlusButtonRest = 45.0f;

  PopUpAnim* popUpAnim = nullptr;
  std::vector<Button*> buttons;
  Button* plusButton = nullptr;
  AudioSource* audioSource = nullptr;

  void Awake() override;

  void WatchAd();
  void Reward();

 protected:
  struct Animation {
    GameObject* object;
    Transform* transform;
    Transform* start;
  };
  virtual RewardedAdKind AdKind() const = 0;
  virtual Animation RewardAnimation() const = 0;
  virtual void Pay() = 0;

 private:
  Routine RewardSequence();
};

}  // namespace vantor::game
