/*
 * Fills in the cash-specific answers of the currency pop-up: which kind of ad to request, which
 * objects form the reward animation, and how the reward is credited.
 */
#pragma once
// The offer of 2,500 money for watching a rewarded ad.
#include "game/economy/CurrencyPopUpController.h"

namespace vantor::game {

class MoneyPopUpController : public CurrencyPopUpController {
 public:
  static constexpr int kReward = 2500;

  GameObject* cashAnim = nullptr;
  Transform* cashAnimTransform = nullptr;
  Transform* cashAnimStartTransform = nullptr;

 protected:
  RewardedAdKind AdKind() const override { return RewardedAdKind::Cash; }
  Animation RewardAnimation() const override { return {cashAnim, cashAnimTransform, cashAnimStartTransform}; }
  void Pay() override;
};

}  // namespace vantor::game
