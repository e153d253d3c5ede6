#pragma once
// The offer of 150 gems for watching a rewarded ad.
#include "game/economy/CurrencyPopUpController.h"

namespace vantor::game {

class GemPopUpController : public CurrencyPopUpController {
 public:
  static constexpr int kReward = 150;

  GameObject* gemAnim = nullptr;
  Transform* gemAnimTransform = nullptr;
  Transform* gemAnimStartTransform = nullptr;

 protected:
  RewardedAdKind AdKind() const override { return RewardedAdKind::Gem; }
  Animation RewardAnimation() const override { return {gemAnim, gemAnimTransform, gemAnimStartTransform}; }
  void Pay() override;
};

}  // namespace vantor::game
