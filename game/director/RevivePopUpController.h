#pragma once
// The revive offer after the car's first destruction in a match: watch a
// rewarded ad to come back, or decline. The game stands still while it is open.
// It takes one answer: the buttons lock on the first tap, and open again only
// when an ad ended without paying the reward.
#include "engine/core/Component.h"

namespace vantor {
class Button;
}

namespace vantor::game {

class PopUpAnim;

class RevivePopUpController : public Component {
 public:
  static inline RevivePopUpController* Instance = nullptr;

  Button* watchAdButton = nullptr;   // scene
  Button* noThanksButton = nullptr;  // scene

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void EnablePopUp();
  void WatchAds();
  void NoThanks();
  void Reward();
  // The match is left while the offer is open: it closes unanswered and the game
  // runs again (an ad on screen keeps the time until it closes).
  void Withdraw();

  bool isOpen() const { return open_; }
  bool buttonsLocked() const { return locked_; }

 private:
  void Lock(bool locked);

  PopUpAnim* popUpAnim = nullptr;
  bool open_ = false;
  bool locked_ = false;
  bool waitingForAd_ = false;  // an ad runs for this offer
};

}  // namespace vantor::game
